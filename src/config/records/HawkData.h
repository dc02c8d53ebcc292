#pragma once

#include "base/UDictionary.h"
#include "config/records/BaseRecord.h"
#include "framework/essentials/PersistentDataHelper.h"

#include <vector>

namespace Pipstone {

enum class ChangeDetection { Off, On };

/// The saved values of the records: most in one main file, and some in a file each.
class HawkData : public PersistentDataHelper<HawkData> {
public:
    /// Gives each record its saved value, or else its default. The records must outlive this object.
    void Initialize(ChangeDetection changeDetection, std::vector<BaseRecord*> records);

    /// With change detection, writes only the files that hold a changed value.
    void Save(PlainTwin twin = PlainTwin::No);

    static std::string GetRecordOwnFileName(BaseRecord& record);

    void Describe(JsonArchive& json) { json.Field("_SaveDictionary", m_SaveDictionary); }

private:
    void LoadRecord(BaseRecord& record);
    /// Whether the record needs writing. Afterwards it counts as written.
    bool TakeChange(BaseRecord& record) const;

    UDictionary<std::string, std::string> m_SaveDictionary;
    std::vector<BaseRecord*> m_Records;
    bool m_UseChangeDetection = false;
    bool m_IsMainFileStale = false;
};

} // namespace Pipstone
