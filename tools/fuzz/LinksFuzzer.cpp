#include "GameFuzzer.h"
#include "base/Text.h"
#include "platform/DynamicLinks.h"
#include "support/StartedGameTest.h"

namespace Pipstone {
namespace {

/// Opens each line of the input as a link, on the home screen of a game that is offline.
class LinksFuzzer : public GameFuzzer<StartedGameTest> {
public:
    void Try(const std::string& input)
    {
        for (const std::string& link : Split(input, '\n')) {
            DynamicLinks::Open(link);
        }
        StepFrames(3);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
};

} // namespace
} // namespace Pipstone

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Pipstone::Lasting<Pipstone::LinksFuzzer>().Try({data, data + size});
    return 0;
}
