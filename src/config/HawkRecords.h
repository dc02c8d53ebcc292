#pragma once

#include "config/records/HawkData.h"

#include <memory>

namespace Pipstone {

/// The records behind the facade's properties, as assets/data/records.json sets them up.
class HawkRecords {
public:
    /// Throws when the file names an unknown record or has a default of the wrong kind.
    HawkRecords();

    /// The local records and then the remote ones, in the order of their slots.
    std::vector<BaseRecord*> All() const;
    BaseRecord& At(std::size_t slot) const { return *m_Records[slot]; }

    int SaveIntervalMS() const { return m_SaveIntervalMS; }
    ChangeDetection UseChangeDetection() const { return m_UseChangeDetection; }

private:
    std::vector<std::unique_ptr<BaseRecord>> m_Records;
    int m_SaveIntervalMS = 0;
    ChangeDetection m_UseChangeDetection = ChangeDetection::Off;
};

} // namespace Pipstone
