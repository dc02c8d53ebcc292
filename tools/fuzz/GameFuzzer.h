#pragma once

#include "support/Damage.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <gmock/gmock.h>
#include <sanitizer/lsan_interface.h>

#include <unordered_map>

namespace Pipstone {

/// A test fixture that libFuzzer drives. A failed expectation is a finding, and so is a logged error.
template <class Fixture>
class GameFuzzer : public Fixture {
public:
    GameFuzzer() { GTEST_FLAG_SET(throw_on_failure, true); }

protected:
    /// Leaves out the errors with which the game refuses bad input on purpose.
    void ExpectNoErrorsBut(const char* refusals)
    {
        EXPECT_THAT(this->TakeErrors(), testing::Each(testing::ContainsRegex(refusals)));
    }

private:
    void TestBody() override {}
};

/// The one fuzzer of a process whose game is too slow to start anew for each input. Leaks are left to the tests, as
/// LeakSanitizer cannot follow the pointers of a living QML engine.
template <class Fuzzer>
Fuzzer& Lasting()
{
    static Fuzzer* const fuzzer = [] {
        __lsan_disable();
        return new Fuzzer;
    }();
    return *fuzzer;
}

/// One byte of the input for each value. About a ninth of all bytes do damage.
inline DamageSource DamageFrom(FuzzedDataProvider& input)
{
    return [&input] {
        const int choice = input.ConsumeIntegral<std::uint8_t>() % 64;
        return choice <= static_cast<int>(Damage::Repeated) ? static_cast<Damage>(choice) : Damage::None;
    };
}

/// The JSON text with its values damaged by the input. The texts that a fuzzer damages are mostly the same from one
/// input to the next, so each is parsed once per process.
inline std::string DamagedJson(const std::string& text, FuzzedDataProvider& input)
{
    static std::unordered_map<std::string, DamageableJson> documents;
    // Texts that keep changing are not worth keeping.
    if (documents.size() >= 1000) {
        documents.clear();
    }
    return documents.try_emplace(text, text).first->second.Damaged(DamageFrom(input));
}

/// Now and then puts a few bytes of the input in place of some of the text.
inline std::string Garble(std::string text, FuzzedDataProvider& input)
{
    if (input.ConsumeIntegral<std::uint8_t>() >= 240) {
        const auto start = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        const auto length = input.ConsumeBool() ? std::string::npos : input.ConsumeIntegralInRange<std::size_t>(0, 8);
        text.replace(start, length, input.ConsumeRandomLengthString(8));
    }
    return text;
}

} // namespace Pipstone
