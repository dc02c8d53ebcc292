/*
 * Checks how records read their text, what they fall back to when it is bad, and how HawkData puts
 * them on disk. The first tests drive single records through Initialize, which gives them their
 * first text, and Refresh, which gives them a later one. The others hand pointers to local records
 * to Load and look at what Save leaves. Files stay in the test's data folder between loads, so a
 * second Load stands for the next start of the game.
 */
#include "base/Files.h"
#include "config/objects/AdData.h"
#include "config/objects/GameConfigs.h"
#include "config/records/AppRecords.h"
#include "config/records/HawkData.h"
#include "support/GameTest.h"

namespace Pipstone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RecordsTest : public GameTest {
protected:
    // The records stay the test's own: HawkData gets bare pointers, so a record has to outlive the
    // data returned here.
    static HawkData Load(std::vector<BaseRecord*> records)
    {
        HawkData data = HawkData::Load("urukai");
        data.Initialize(ChangeDetection::On, std::move(records));
        return data;
    }

    static MatchConfig Versioned(int version, int cost)
    {
        MatchConfig config;
        config.Version = version;
        config.MatchCost = cost;
        return config;
    }
};

TEST_F(RecordsTest, AScalarThatDoesNotParseBecomesZeroAndIsReported)
{
    BoolAppRecord flag({.RecordName = "Flag"});
    // Blanks around the word and its case do not matter, and this call adds no error: the one for
    // Flag comes from the "1" below.
    flag.Initialize(" TRUE ");
    EXPECT_EQ(flag.GetSaveData(), "True");
    flag.Refresh("1");
    EXPECT_FALSE(flag.CurrentValue());

    IntAppRecord count({.RecordName = "Count"}, 7);
    // A number with a tail is refused whole: the result is neither the leading 12 nor the default
    // 7.
    count.Initialize("12abc");
    EXPECT_EQ(count.CurrentValue(), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("Failed to load var Flag", "Failed to load var Count"));
}

TEST_F(RecordsTest, AVersionedObjectIsReplacedWholeAndOnlyByItsOwnVersion)
{
    JsonAppRecord<MatchConfig> record({.RecordName = "Match"}, Versioned(4, 100));
    record.Initialize(ToJson(Versioned(3, 5)));
    EXPECT_EQ(record.CurrentValue().MatchCost, 100);

    record.Initialize(ToJson(Versioned(4, 50)));
    for (const char* ignored : {R"({"_Version":5,"MatchCost":1})", "", R"({"_Version":4,)"}) {
        record.Refresh(ignored);
        EXPECT_EQ(record.CurrentValue().MatchCost, 50) << ignored;
    }
    // Three texts were ignored, but one error is left, for the JSON that breaks off. Another
    // version or an empty text is passed over in silence.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to load var Match")));

    // The new object is not merged with the old one: MatchCost is missing from the text and drops
    // to 0, not to the current 50 or the default 100.
    record.Refresh(R"({"_Version":4,"FakerStep":9})");
    EXPECT_EQ(record.CurrentValue().FakerStep, 9);
    EXPECT_EQ(record.CurrentValue().MatchCost, 0);
    EXPECT_EQ(record.DefaultValue().MatchCost, 100);
}

TEST_F(RecordsTest, AnUnversionedObjectFallsBackToItsDefault)
{
    JsonAppRecord<AdSessionData> record({.RecordName = "Windows"}, {.SeenInts = 2});
    record.Refresh(R"({"SeenInts":5})");
    EXPECT_EQ(record.CurrentValue().SeenInts, 5);
    // Empty text brings the default back here, while the versioned record above keeps its current
    // value.
    record.Refresh("");
    EXPECT_EQ(record.CurrentValue().SeenInts, 2);
}

TEST_F(RecordsTest, OwnFileNamesComeFromTheRecordName)
{
    const auto nameOf = [](RecordDefinition definition) {
        IntAppRecord record(std::move(definition));
        return HawkData::GetRecordOwnFileName(record);
    };
    EXPECT_EQ(nameOf({.RecordName = "abc"}), "hawk/LV_qjKGQQ");
    EXPECT_EQ(nameOf({.RecordName = "abc", .IsRemote = true}), "hawk/RV_qjKGQQ");
    EXPECT_EQ(nameOf({}), "hawk/LV_3hYqFg");
}

TEST_F(RecordsTest, OnlyFilesWithAChangeAreWrittenEvenOneInsideAListElement)
{
    StringAppRecord language({.RecordName = "Language"}, "en");
    JsonAppRecord<AdKvpData> floors({.RecordName = "abc", .SaveOwnFile = true});
    HawkData data = Load({&language, &floors});
    floors.CurrentValue().Setup();
    // Removes the files it finds, so that a file present after the next call was written by that
    // call.
    const auto save = [&] {
        data.Save();
        std::vector<std::string> written;
        for (const char* file : {"urukai.dat", "hawk/LV_qjKGQQ"}) {
            if (FileExists(DataPath(file))) {
                written.emplace_back(file);
                RemoveFile(DataPath(file));
            }
        }
        return written;
    };
    EXPECT_THAT(save(), ElementsAre("urukai.dat", "hawk/LV_qjKGQQ"));
    EXPECT_THAT(save(), ElementsAre());
    // The index changes through a reference, with no call to SetCurrentValue, so the save has to
    // find the change in the value itself.
    floors.CurrentValue().Item(AdFormat::REWARDED).CurFloorIndex = 3;
    EXPECT_THAT(save(), ElementsAre("hawk/LV_qjKGQQ"));
    language.SetCurrentValue("es");
    EXPECT_THAT(save(), ElementsAre("urukai.dat"));
}

TEST_F(RecordsTest, AValueThatMovesToItsOwnFileIsNotOverruledByTheMainFileLater)
{
    IntAppRecord before({.RecordName = "Count"}, 5);
    Load({&before}).Save();

    // No default is given here, so the 5 below comes from the main file, read while the record has
    // no file of its own.
    IntAppRecord after({.RecordName = "Count", .SaveOwnFile = true});
    HawkData data = Load({&after});
    EXPECT_EQ(after.CurrentValue(), 5);
    after.SetCurrentValue(6);
    data.Save();

    Load({&after});
    EXPECT_EQ(after.CurrentValue(), 6);
}

TEST_F(RecordsTest, OnlyLocalRecordsCanBeKeptOutOfTheSave)
{
    IntAppRecord local({.RecordName = "Local", .RuntimeOnly = true});
    IntAppRecord remote({.RecordName = "Remote", .IsRemote = true, .RuntimeOnly = true});
    HawkData data = Load({&local, &remote});
    local.SetCurrentValue(1);
    remote.SetCurrentValue(2);
    data.Save();
    // RuntimeOnly holds back the local record and has no effect on the remote one, whose number is
    // saved as text.
    EXPECT_EQ(DynamicPersistentDataHelper::ReadFile("urukai.dat"),
              R"({"_SaveDictionary":{"keys":["Remote"],"values":["2"]}})");
}

} // namespace
} // namespace Pipstone
