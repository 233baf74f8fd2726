// A writer killed at random moments: a child appends 320-byte records to a stream (and rewrites a
// counts record after each, as the file manager does) and reports each completed append; the
// parent kills it with SIGKILL. Every time the file must open, pass the self-check and hold every
// reported record.

#include "CfbTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace cfb;
using namespace cfbtest;

namespace {

// Record length in bytes. After each kill the Transactions stream must hold a whole number of
// records, so a half-finished append may never show in the file.
constexpr std::size_t kRecord = 320;

// Each record differs from every other one in every 4-byte word.
std::vector<std::uint8_t> record(std::uint32_t k)
{
    std::vector<std::uint8_t> r(kRecord);
    for (std::size_t w = 0; w < kRecord / 4; ++w) {
        // Multiplication binds tighter than XOR, so v = ((k+1)*2654435761) ^ (w*0x9E3779B9) modulo
        // 2^32. For k = 0 and w = 0 this gives 2654435761. The parent rebuilds the same bytes with
        // record(i) to compare.
        const std::uint32_t v = (k + 1) * 2654435761u ^ std::uint32_t(w) * 0x9E3779B9u;
        std::memcpy(r.data() + 4 * w, &v, 4);
    }
    return r;
}

// Runs in the forked child and only ends by being killed or by _exit. Exit codes 3 to 6 name the
// step that failed, and the parent prints them. _exit skips the exit handlers and stdio buffers
// the child inherited from the test process.
[[noreturn]] void appendForever(const std::string& path, int report)
{
    Storage root;
    Stream trans, counts;
    if (Storage::openFile(path, OpenMode::ReadWrite, root) != Result::Ok || root.openStream("Transactions", trans) != Result::Ok ||
        root.openStream("QB2FileInfo", counts) != Result::Ok)
        ::_exit(3);
    // The same file is reopened every round, so numbering resumes after the records already there.
    // A fresh book starts at record 0.
    std::uint32_t k = std::uint32_t(trans.size() / kRecord);
    for (;;) {
        const auto rec = record(k);
        if (trans.seek(0, SeekOrigin::End) != Result::Ok || trans.write(rec.data(), rec.size()) != Result::Ok) ::_exit(4);
        ++k;
        // The count is stored as little-endian bytes, and the parent decodes it in the same order.
        // It is written after the record, so on disk it may lag the records but never lead them.
        std::uint8_t c[4] = {std::uint8_t(k), std::uint8_t(k >> 8), std::uint8_t(k >> 16), std::uint8_t(k >> 24)};
        if (counts.seek(0, SeekOrigin::Begin) != Result::Ok || counts.write(c, 4) != Result::Ok) ::_exit(5);
        // The count is reported only after both writes returned Ok. A 4-byte pipe write is atomic,
        // so the parent never reads a torn value.
        if (::write(report, &k, sizeof k) != sizeof k) ::_exit(6);
    }
}

// Builds the book the child expects: an empty Transactions stream, a 4-byte zero count and a
// 1-byte Comments stream.
void createBook(const std::string& path)
{
    Storage root;
    ASSERT_EQ(Storage::createFile(path, root), Result::Ok);
    Stream s;
    ASSERT_EQ(root.createStream("Transactions", s), Result::Ok);
    ASSERT_EQ(putStream(root, "QB2FileInfo", std::vector<std::uint8_t>(4, 0)), Result::Ok);
    ASSERT_EQ(putStream(root, "Comments", std::vector<std::uint8_t>(1, 0)), Result::Ok);
}

}  // namespace

TEST(CfbKill, EveryReportedAppendSurvivesSigkill)
{
    TempDir dir;
    const std::string path = dir.file("kill.qbk");
    // The seed appears in every failure message and fixes the sequence of sleep lengths, though
    // not the child's timing.
    const unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 rng(seed);
    SCOPED_TRACE("random seed " + std::to_string(seed));
    int kills = 0;
    std::uint64_t maxSize = 0;
    // The book is recreated at rounds 0, 50, 100, 150 and 200, so the stream grows across up to 50
    // kills and then starts again.
    for (int round = 0; round < 250; ++round) {
        if (round % 50 == 0) createBook(path);  // a fresh file now and then: crosses the mini cutoff again
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            appendForever(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 12000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // If the child exited on its own, one of its steps failed; this is not a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit code " << WEXITSTATUS(status);
        ++kills;
        // Reads until EOF. EOF arrives only because the parent closed its copy of the write end
        // and the dead child's copy is gone. The last value read is the highest count the child
        // confirmed, or 0 if it was killed before its first report.
        std::uint32_t reported = 0, k;
        while (::read(pipeFds[0], &k, sizeof k) == sizeof k) reported = k;
        ::close(pipeFds[0]);

        Storage root;
        const Result opened = Storage::openFile(path, OpenMode::ReadOnly, root);
        if (opened != Result::Ok || !problems(root).empty()) {
            // The copy goes outside TempDir, which deletes its tree on destruction, so the broken
            // file survives for inspection.
            const std::string keep = std::filesystem::temp_directory_path() / "qbcfb-kill-failure.qbk";
            std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
            FAIL() << "round " << round << ": " << resultName(opened) << "\n" << (opened == Result::Ok ? problems(root) : "")
                   << "the file is kept as " << keep;
        }
        const auto counts = getStream(root, "QB2FileInfo");
        ASSERT_EQ(counts.size(), 4u);
        // counts[3] is widened before the shift because uint8_t promotes to int, and shifting a
        // value of 128 or more left by 24 would overflow it.
        const std::uint32_t count = counts[0] | (counts[1] << 8) | (counts[2] << 16) | (std::uint32_t(counts[3]) << 24);
        const auto trans = getStream(root, "Transactions");
        maxSize = std::max<std::uint64_t>(maxSize, trans.size());
        ASSERT_EQ(trans.size() % kRecord, 0u) << "round " << round;
        const std::uint32_t records = std::uint32_t(trans.size() / kRecord);
        // The test checks reported ≤ count ≤ records. For example, a child killed after writing
        // record 7 and its count, but before reporting, leaves reported 6, count 7 and records 7.
        ASSERT_GE(count, reported) << "round " << round;
        ASSERT_GE(records, count) << "round " << round;
        // Each record is checked byte for byte, so stale or misplaced sectors are caught as well
        // as a lost length.
        for (std::uint32_t i = 0; i < records; ++i)
            ASSERT_EQ(std::memcmp(trans.data() + i * kRecord, record(i).data(), kRecord), 0) << "record " << i << " round " << round;
    }
    std::printf("%d kills, largest stream %llu bytes\n", kills, static_cast<unsigned long long>(maxSize));
}
