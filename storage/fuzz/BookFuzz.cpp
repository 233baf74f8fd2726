// Fuzz target: a whole book load from arbitrary stream bytes. The input names the streams of a
// book file and their bytes; they are written into a sound compound file, which is then loaded
// the way qbtool check loads it (read-only, the load sequence, the consistency checks) and shown
// the way the worksheets show it. Every input must load or be refused, without a crash, hang,
// exception or sanitizer report; and a book the load calls damaged must be named so by the check.
//
// Input: two bytes, a bit per stream of BookFuzz's stream order (set: the stream exists), then
// per existing stream a 16-bit little-endian length and that many bytes (cut at the end of the
// input). BookFuzzSeed.py turns book files into such inputs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "BookCheck.h"
#include "FileManager.h"
#include "LoadSequence.h"
#include "ScriptedPrompts.h"

namespace {

const char* const Streams[] = {StreamName::Transactions, StreamName::MainActs,     StreamName::SubActs,
                               StreamName::Groups,       StreamName::Categories,   StreamName::Books,
                               StreamName::FileInfo,     StreamName::FileSettings, StreamName::Comments,
                               StreamName::V1FileInfo};
constexpr int StreamCount = sizeof Streams / sizeof Streams[0];

struct ScratchFile {
    std::string path = "/tmp/qbbook-fuzz-" + std::to_string(::getpid()) + ".qbk";
    ~ScratchFile() { std::remove(path.c_str()); }
};

bool writeBook(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::remove(path.c_str());
    if (size < 2) return false;
    const unsigned present = data[0] | (unsigned(data[1]) << 8);
    std::size_t at = 2;
    cfb::Storage root;
    if (cfb::Storage::createFile(path, root) != cfb::Result::Ok) return false;
    for (int i = 0; i < StreamCount; ++i) {
        if (!(present & (1u << i))) continue;
        std::size_t len = 0;
        if (at + 2 <= size) len = data[at] | (std::size_t(data[at + 1]) << 8);
        at = std::min(size, at + 2);
        len = std::min(len, size - at);
        cfb::Stream s;
        if (root.createStream(Streams[i], s) != cfb::Result::Ok) return false;
        if (len > 0 && s.write(data + at, len) != cfb::Result::Ok) return false;
        at += len;
    }
    return root.flush() == cfb::Result::Ok;
}

// What the worksheets ask of a loaded book: every sort order and every cell text.
void showEverything(TBookLists& L)
{
    for (int code = 0; code <= 10; ++code) L.Trans.SortBy(code);
    for (int code = 0; code <= 3; ++code) L.MainActs.SortBy(code);
    L.Trans.SortBy(1);
    for (int v = 0; v < L.Trans.VisibleCount; ++v) {
        const TTransRec* r = L.Trans.ViewItems(v);
        if (!r || !r->Book) std::abort();  // a shown transaction always has its book
        if (r->IsNormal() && (!r->MainAct || !r->SubAct || !r->Group)) std::abort();
        for (int c = 0; c <= 11; ++c) (void)r->ColumnText(c);
    }
    for (int v = 0; v < L.MainActs.VisibleCount; ++v)
        for (int c = 0; c < 8; ++c) (void)L.MainActs.RowText(v, c);
    for (int v = 0; v < L.SubActs.VisibleCount; ++v)
        for (int c = 0; c < 8; ++c) (void)L.SubActs.RowText(v, c);
    for (int v = 0; v < L.Groups.VisibleCount; ++v)
        for (int c = 0; c < 8; ++c) (void)L.Groups.RowText(v, c);
    RecalcBookTotals(L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile scratch;
    if (!writeBook(scratch.path, data, size)) return 0;
    TBookLists lists;
    TScriptedPrompts prompts;
    TFileManager fm(lists, prompts);
    fm.DriveKindProbe = [](const std::string&) { return dkCDROM; };  // read-only, as qbtool
    if (fm.CheckFile(scratch.path) != TFileManager::cfOk) return 0;
    if (!fm.Open(scratch.path, true)) {
        if (lists.Trans.Count() || lists.Books.Count() || fm.FileOpen) std::abort();  // a refused load keeps nothing
        return 0;
    }
    const bool links = CheckBookLinks(lists).empty();
    const bool sound = RunLoadSequence(lists);
    if (!sound && links) std::abort();  // the check must name what the load calls damaged
    if (!sound) fm.MarkDamaged();
    showEverything(lists);
    RecalcAll(lists);
    fm.Close(true, true);
    return 0;
}
