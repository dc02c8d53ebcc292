#include "drive/HeldElsewhere.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace Pipstone {

HeldElsewhere::HeldElsewhere(const std::string& path)
{
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat status{};
    const bool isSized =
        file >= 0 && fstat(file, &status) == 0 &&
        (status.st_size >= static_cast<off_t>(sizeof(*m_Counter)) || ftruncate(file, sizeof(*m_Counter)) == 0);
    void* mapped = isSized ? mmap(nullptr, sizeof(*m_Counter), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0) : nullptr;
    const int error = errno;
    if (file >= 0) {
        close(file);
    }
    if (!mapped || mapped == MAP_FAILED) {
        throw std::system_error(error, std::generic_category(), path);
    }
    m_Counter = static_cast<std::uint32_t*>(mapped);
}

HeldElsewhere::~HeldElsewhere()
{
    munmap(m_Counter, sizeof(*m_Counter));
}

std::uint32_t HeldElsewhere::Count() const
{
    return std::atomic_ref(*m_Counter).load();
}

HeldElsewhere::Hold::Hold(HeldElsewhere& count) : m_Count(count)
{
    std::atomic_ref(*m_Count.m_Counter).fetch_add(1);
}

HeldElsewhere::Hold::~Hold()
{
    std::atomic_ref(*m_Count.m_Counter).fetch_sub(1);
}

HeldElsewhereMarks::HeldElsewhereMarks(const std::string& path) : m_Count(path) {}

void HeldElsewhereMarks::Follow(const std::stop_token& stop)
{
    // How often the count is read. Until its mark is taken, a held request keeps the clock waiting as any other does,
    // which costs about this much real time, a small part of its patience.
    constexpr auto Glance = std::chrono::milliseconds(1);
    while (!stop.stop_requested()) {
        const std::uint32_t held = m_Count.Count();
        while (m_Marks.size() < held) {
            m_Marks.emplace_back();
        }
        while (m_Marks.size() > held) {
            m_Marks.pop_front();
        }
        m_Held = m_Marks.size();
        std::this_thread::sleep_for(Glance);
    }
}

} // namespace Pipstone
