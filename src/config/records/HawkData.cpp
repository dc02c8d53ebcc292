/*
 * Loads the records' values and saves them, in one main file or in a file each. Initialize looks
 * in the main dictionary first, then in the record's own file, and last takes the default, so the
 * dictionary must be filled beforehand. The hash that loading leaves in a record tells Save
 * whether to write it.
 */
#include "config/records/HawkData.h"

namespace Pipstone {

void HawkData::Initialize(ChangeDetection changeDetection, std::vector<BaseRecord*> records)
{
    m_UseChangeDetection = changeDetection == ChangeDetection::On;
    m_Records = std::move(records);
    for (BaseRecord* record : m_Records) {
        LoadRecord(*record);
    }
}

void HawkData::LoadRecord(BaseRecord& record)
{
    // A record that takes its default, or is moving out of the main file, keeps this 0, so the
    // next Save normally sees a change and writes it.
    record.RefreshHash(0);
    if (const std::string* text = m_SaveDictionary.Find(record.RecordName())) {
        record.Initialize(*text);
        if (record.SaveOwnFile()) {
            // The value is moving out. Left in the main file, it would win over its own file at every later start.
            m_IsMainFileStale = true;
        } else {
            record.SetupHash();
        }
        return;
    }

    const std::string ownText =
        record.SaveOwnFile() ? DynamicPersistentDataHelper::ReadFile(GetRecordOwnFileName(record)) : "";
    if (ownText.empty()) {
        record.Initialize();
    } else {
        record.Initialize(ownText);
        record.SetupHash();
    }
}

void HawkData::Save(PlainTwin twin)
{
    m_SaveDictionary.Clear();
    for (BaseRecord* record : m_Records) {
        if (record->RuntimeOnly() && !record->IsRemote()) {
            continue;
        }
        const bool isChanged = TakeChange(*record);
        if (!record->SaveOwnFile()) {
            m_IsMainFileStale |= isChanged;
            // Added even when unchanged, since the dictionary was cleared and is written whole.
            m_SaveDictionary.Add(record->RecordName(), record->GetSaveData());
        } else if (isChanged) {
            DynamicPersistentDataHelper::SaveFile(record->GetSaveData(), GetRecordOwnFileName(*record));
        }
    }
    // The exchange stands first so that the flag is cleared with change detection off as well.
    if (std::exchange(m_IsMainFileStale, false) || !m_UseChangeDetection) {
        PersistentDataHelper::Save(twin);
    }
}

bool HawkData::TakeChange(BaseRecord& record) const
{
    if (!m_UseChangeDetection) {
        return true;
    }
    const BaseRecord::Change change = record.HasChanged();
    record.RefreshHash(change.NewHash);
    return change.IsChanged;
}

std::string HawkData::GetRecordOwnFileName(BaseRecord& record)
{
    // Generated on first need, then kept in the record's definition.
    if (record.FileName().empty()) {
        record.GenFilename();
    }
    return "hawk/" + record.FileName();
}

} // namespace Pipstone
