/*
 * Checks the memory room and the number of processors worked out from control-group files, v1 and
 * v2, without touching the machine's own groups. Each row of the two tables holds a membership
 * text and the files of a small made-up hierarchy. The fixture writes those files into a folder of
 * its own, the test hands the folder and the text to CgroupMemoryRoom or CgroupProcessors, and the
 * folder is removed afterwards. Both suites are the same fixture under two names, so they share
 * the row type and the set-up.
 */
#include "Cgroups.h"

#include "ParamNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

struct Case
{
    // Must stay distinct within its table once TextName has reduced it, since it becomes part of
    // the test's name and of its folder's.
    const char* name;
    const char* membership;                   // as /proc/self/cgroup says it
    // A path left out is a file that cannot be read: with memory.max at 1000 and no
    // memory.current, the whole 1000 is expected.
    std::map<std::string, std::string> files; // under the mount
    // Bytes in the memory table, where None means no limit. Whole processors in the other, where 0
    // means no quota and a part counts as one more: 150000 over 100000 is 1.5 and gives 2.
    std::uint64_t expected;
};

// GoogleTest finds this through the type's namespace and shows the row's name in a failure,
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Kept apart from 0, which is a limit already used up, as in the row with 4096 used of 1000.
constexpr std::uint64_t None = UINT64_MAX;
// What cgroup v1 says where no limit is set: the most pages it counts.
const std::string V1Unlimited = "9223372036854771712\n";

// Room is limit less usage at one level, and the smallest over the levels wins: a/b leaves 80000 -
// 10000 = 70000 and its parent leaves 90000 - 50000 = 40000, so 40000 is expected although the
// parent's limit is the higher.
const Case MemoryCases[] = {
    {"v2, the group's own limit",
     "0::/user/app\n",
     {{"user/app/memory.max", "41943040\n"}, {"user/app/memory.current", "2097152\n"}},
     39845888},
    {"v2, a limit above the group's",
     "0::/user/app\n",
     {{"user/app/memory.max", "max\n"},
      {"user/app/memory.current", "5000\n"},
      {"user/memory.max", "100000\n"},
      {"user/memory.current", "30000\n"}},
     70000},
    {"v2, the tighter of two limits",
     "0::/a/b\n",
     {{"a/b/memory.max", "80000\n"},
      {"a/b/memory.current", "10000\n"},
      {"a/memory.max", "90000\n"},
      {"a/memory.current", "50000\n"}},
     40000},
    {"v2, a container's own group at the root",
     "0::/\n",
     {{"memory.max", "67108864\n"}, {"memory.current", "8388608\n"}},
     58720256},
    {"v2, usage over the limit", "0::/a\n", {{"a/memory.max", "1000\n"}, {"a/memory.current", "4096\n"}}, 0},
    {"v2, a limit and no usage to read", "0::/a\n", {{"a/memory.max", "1000\n"}}, 1000},
    {"v2, no limit anywhere", "0::/a/b\n", {{"a/b/memory.max", "max\n"}, {"a/b/memory.current", "1\n"}}, None},
    {"v1, memory among other controllers",
     "12:pids:/x\n4:cpu,memory:/x\n0::/\n",
     {{"memory/x/memory.limit_in_bytes", "50000000\n"},
      {"memory/x/memory.usage_in_bytes", "10000000\n"},
      {"memory/memory.limit_in_bytes", V1Unlimited},
      {"memory/memory.usage_in_bytes", "900000000\n"}},
     40000000},
    {"v1, no limit set",
     "4:memory:/x\n",
     {{"memory/x/memory.limit_in_bytes", V1Unlimited}, {"memory/x/memory.usage_in_bytes", "4096\n"}},
     9223372036854767616},
    {"v1, a container that sees its group at the mount",
     "4:memory:/docker/0123abc\n",
     {{"memory/memory.limit_in_bytes", "67108864\n"}, {"memory/memory.usage_in_bytes", "1048576\n"}},
     66060288},
    {"v1 and v2 both limit",
     "4:memory:/x\n0::/y\n",
     {{"memory/x/memory.limit_in_bytes", "5000\n"}, {"y/memory.max", "3000\n"}},
     3000},
    {"a v1 hierarchy without memory", "3:cpuset:/x\n", {{"x/memory.max", "1000\n"}}, None},
    {"a group outside the namespace", "0::/../elsewhere\n", {{"memory.max", "1000\n"}}, None},
    {"a group whose name has two dots", "0::/a..b\n", {{"a..b/memory.max", "1000\n"}}, 1000},
    {"no control groups", "", {}, None},
    {"no files", "0::/a\n4:memory:/a\n", {}, None},
    {"what is not a number",
     "0::/a\n",
     {{"a/memory.max", "12kB\n"}, {"memory.max", "-5\n"}, {"a/memory.current", "1\n"}},
     None},
    {"a limit beyond 64 bits", "0::/a\n", {{"a/memory.max", "18446744073709551616\n"}}, None},
    {"lines that are not a group's", "garbage\n4:memory\n", {{"memory.max", "1000\n"}}, None},
};

// The processors' worth of time that the quotas give.
const Case ProcessorCases[] = {
    {"v2, two processors", "0::/a\n", {{"a/cpu.max", "200000 100000\n"}}, 2},
    {"v2, half a processor", "0::/a\n", {{"a/cpu.max", "50000 100000\n"}}, 1},
    {"v2, a part of a processor more", "0::/a\n", {{"a/cpu.max", "150000 100000\n"}}, 2},
    {"v2, no quota", "0::/a\n", {{"a/cpu.max", "max 100000\n"}}, 0},
    {"v2, a quota above the group's",
     "0::/a/b\n",
     {{"a/b/cpu.max", "max 100000\n"}, {"a/cpu.max", "300000 100000\n"}},
     3},
    {"v2, a container's own group at the root", "0::/\n", {{"cpu.max", "100000 100000\n"}}, 1},
    {"v2, a period of 0", "0::/a\n", {{"a/cpu.max", "100000 0\n"}}, 0},
    {"v2, a quota without its period", "0::/a\n", {{"a/cpu.max", "100000\n"}}, 0},
    {"v1, cpu and cpuacct",
     "2:cpuacct,cpu:/x\n",
     {{"cpu/x/cpu.cfs_quota_us", "400000\n"},
      {"cpu/x/cpu.cfs_period_us", "100000\n"},
      {"cpu/cpu.cfs_quota_us", "-1\n"},
      {"cpu/cpu.cfs_period_us", "100000\n"}},
     4},
    {"v1, no quota", "2:cpu:/x\n", {{"cpu/x/cpu.cfs_quota_us", "-1\n"}, {"cpu/x/cpu.cfs_period_us", "100000\n"}}, 0},
    {"v1, a container that sees its group at the mount",
     "2:cpu,cpuacct:/docker/0123abc\n",
     {{"cpu/cpu.cfs_quota_us", "150000\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
     2},
    {"v1 and v2 both set one",
     "2:cpu:/x\n0::/y\n",
     {{"cpu/x/cpu.cfs_quota_us", "500000\n"},
      {"cpu/x/cpu.cfs_period_us", "100000\n"},
      {"y/cpu.max", "300000 100000\n"}},
     3},
    {"a memory hierarchy only", "4:memory:/x\n", {{"memory/x/cpu.max", "100000 100000\n"}}, 0},
    {"no control groups", "", {{"cpu.max", "100000 100000\n"}}, 0},
};

class CgroupsTest : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        // A folder for each test, which CTest may run at once with the others.
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // The full names hold slashes, as in Layouts/MemoryRoom; TextName makes them underscores,
        // so the folder is a single level.
        mount_ = std::filesystem::path(testing::TempDir())
                 / ("cgroups-" + TextName(test.test_suite_name()) + "-" + TextName(test.name()));
        // A run that was cut short leaves its folder behind, and an old limit file there would
        // change the rows that count on a file being absent.
        std::filesystem::remove_all(mount_);
        for (const auto& [file, text] : GetParam().files) {
            // An output stream makes the file but not the folders above it.
            std::filesystem::create_directories((mount_ / file).parent_path());
            // The unnamed stream closes at the end of the statement, so the text is written out
            // before the test reads it.
            std::ofstream(mount_ / file) << text;
        }
        // A row without files has made no folder yet; it is to meet an empty mount, not a missing
        // one.
        std::filesystem::create_directories(mount_);
    }
    void TearDown() override { std::filesystem::remove_all(mount_); }

    std::filesystem::path mount_;
};

const auto CaseName = [](const testing::TestParamInfo<Case>& info) { return TextName(info.param.name); };

using MemoryRoom = CgroupsTest;

TEST_P(MemoryRoom, IsWhatTheTightestLimitLeaves)
{
    EXPECT_EQ(CgroupMemoryRoom(mount_, GetParam().membership), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MemoryRoom, testing::ValuesIn(MemoryCases), CaseName);

using Processors = CgroupsTest;

TEST_P(Processors, AreWhatTheTightestQuotaGives)
{
    // The lowest quota counts across versions too: 500000 over 100000 is 5 in v1, 300000 over
    // 100000 is 3 in v2, and 3 is expected.
    EXPECT_EQ(CgroupProcessors(mount_, GetParam().membership), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Processors, testing::ValuesIn(ProcessorCases), CaseName);

} // namespace
