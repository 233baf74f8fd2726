// Storage and Stream handles: argument checks and conversions around the open file, and copying.

#include "CfbStorage.h"

#include "CfbFile.h"

#include <new>

namespace cfb {

using detail::FileImpl;

namespace {

// Every public call runs inside this, so an allocation failure becomes a result.
template <typename Fn>
Result guarded(Fn&& fn)
{
    // Returns whatever `fn` returns; `std::bad_alloc` becomes InsufficientMemory and any other
    // exception becomes Other, so no exception leaves a public call.
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return Result::InsufficientMemory;
    } catch (...) {
        return Result::Other;
    }
}

// Converts a directory entry to the public form: the name goes from UTF-16 to UTF-8 and the type
// is cast directly, so the entry's type codes must match the ElementType values 1, 2 and 5.
ElementInfo infoOf(const detail::DirEntry& d)
{
    ElementInfo info;
    info.name = detail::toUtf8(d.name);
    info.type = static_cast<ElementType>(d.type);
    // Only streams report a size; storages and the root get 0 whatever their entry's size field
    // holds (in the compound file format the root's field holds the mini stream size).
    info.size = d.type == detail::kStream ? d.size : 0;
    return info;
}

}  // namespace

// ---- Stream ---------------------------------------------------------------------------------

Stream::Stream() = default;
// Copies share the same FileImpl, while each copy keeps its own `pos_`, so two copies of one
// stream read and seek independently.
Stream::~Stream() = default;
Stream::Stream(const Stream&) = default;
Stream& Stream::operator=(const Stream&) = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;

// A handle needs both a file and an entry that the file still reports alive for the generation
// captured when the handle was made.
bool Stream::isValid() const { return file_ && file_->alive(entry_, generation_); }

void Stream::release()
{
    // Dropping the shared pointer is what closes the file and releases its lock once no other
    // handle holds it.
    file_.reset();
    pos_ = 0;
}

Result Stream::read(void* buffer, std::size_t count, std::size_t* bytesRead)
{
    // Cleared first, so the caller sees 0 on every early return, including the validity check.
    if (bytesRead) *bytesRead = 0;
    // Same split as in every call below: a handle that never had a file gives InvalidArgument,
    // while a file whose element is no longer alive gives ElementNotFound.
    if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] {
        std::size_t got = 0;
        const Result r = file_->readAt(entry_, pos_, buffer, count, got);
        // The position advances by the bytes actually read, even when `r` reports an error after a
        // partial read.
        pos_ += got;
        if (bytesRead) *bytesRead = got;
        return r;
    });
}

Result Stream::write(const void* buffer, std::size_t count, std::size_t* bytesWritten)
{
    if (bytesWritten) *bytesWritten = 0;
    if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] {
        const Result r = file_->writeAt(entry_, pos_, buffer, count);
        // Position and count move only on Ok; on failure `*bytesWritten` stays 0 and the position
        // is unchanged.
        if (r == Result::Ok) {
            pos_ += count;
            if (bytesWritten) *bytesWritten = count;
        }
        return r;
    });
}

Result Stream::seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* newPosition)
{
    if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument;
    std::int64_t base = 0;
    // Begin keeps a base of 0; End takes the stream's current size from its directory entry.
    if (origin == SeekOrigin::Current) base = std::int64_t(pos_);
    else if (origin == SeekOrigin::End) base = std::int64_t(file_->entry(entry_).size);
    // Rejects results below zero or above INT64_MAX, for example base 10 with offset -11 (gives
    // -1), or base INT64_MAX-5 with offset 6.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset)) return Result::InvalidArgument;
    pos_ = std::uint64_t(base + offset);
    if (newPosition) *newPosition = pos_;
    return Result::Ok;
}

Result Stream::setSize(std::uint64_t newSize)
{
    if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] { return file_->setSize(entry_, newSize); });
}

Result Stream::stat(ElementInfo& info) const
{
    if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] {
        info = infoOf(file_->entry(entry_));
        return Result::Ok;
    });
}

std::uint64_t Stream::size() const { return isValid() ? file_->entry(entry_).size : 0; }

// ---- Storage --------------------------------------------------------------------------------

Storage::Storage() = default;
Storage::~Storage() = default;
Storage::Storage(const Storage&) = default;
Storage& Storage::operator=(const Storage&) = default;
Storage::Storage(Storage&&) noexcept = default;
Storage& Storage::operator=(Storage&&) noexcept = default;

Result Storage::createFile(const std::string& path, Storage& root)
{
    return guarded([&] {
        std::shared_ptr<FileImpl> f;
        const Result r = FileImpl::create(path, f);
        if (r != Result::Ok) return r;
        // `root` is assigned only on success, so a failed create leaves the caller's handle as it
        // was. Entry 0 with generation 0 is the root storage.
        root.file_ = std::move(f);
        root.entry_ = 0;
        root.generation_ = 0;
        return Result::Ok;
    });
}

Result Storage::openFile(const std::string& path, OpenMode mode, Storage& root)
{
    return guarded([&] {
        std::shared_ptr<FileImpl> f;
        const Result r = FileImpl::open(path, mode, f);
        if (r != Result::Ok) return r;
        root.file_ = std::move(f);
        root.entry_ = 0;
        root.generation_ = 0;
        return Result::Ok;
    });
}

bool Storage::isValid() const { return file_ && file_->alive(entry_, generation_); }
void Storage::release() { file_.reset(); }
bool Storage::isReadOnly() const { return file_ && file_->readOnly(); }
void Storage::setWriteBarriers(bool on)
{
    if (file_) file_->setWriteBarriers(on);
}

// Expands to a `return` from the enclosing method, so it is used before `guarded`, outside the
// lambda.
#define CFB_CHECK_STORAGE()                                                           \
    do {                                                                              \
        if (!isValid()) return file_ ? Result::ElementNotFound : Result::InvalidArgument; \
    } while (0)

// Declares `var` and returns InvalidName when `from` is not valid UTF-8. Inside a `guarded` lambda
// that return leaves only the lambda, and `guarded` passes the result on.
#define CFB_NAME(var, from)                                              \
    std::u16string var;                                                  \
    if (!detail::fromUtf8(from, var)) return Result::InvalidName

Result Storage::createStream(const std::string& name, Stream& out)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(n, name);
        std::uint32_t e;
        const Result r = file_->createElement(entry_, n, detail::kStream, e);
        if (r != Result::Ok) return r;
        out.file_ = file_;
        out.entry_ = e;
        // The generation is captured at creation so `isValid` can later tell whether this element
        // still exists.
        out.generation_ = file_->generation(e);
        out.pos_ = 0;
        return Result::Ok;
    });
}

Result Storage::openStream(const std::string& name, Stream& out)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(n, name);
        std::uint32_t e;
        const Result r = file_->findChild(entry_, n, e);
        if (r != Result::Ok) return r;
        // `findChild` matches any element type, so a storage with this name is reported as
        // ElementNotFound here.
        if (file_->entry(e).type != detail::kStream) return Result::ElementNotFound;
        out.file_ = file_;
        out.entry_ = e;
        out.generation_ = file_->generation(e);
        out.pos_ = 0;
        return Result::Ok;
    });
}

Result Storage::createStorage(const std::string& name, Storage& out)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(n, name);
        std::uint32_t e;
        const Result r = file_->createElement(entry_, n, detail::kStorage, e);
        if (r != Result::Ok) return r;
        out.file_ = file_;
        out.entry_ = e;
        out.generation_ = file_->generation(e);
        return Result::Ok;
    });
}

Result Storage::openStorage(const std::string& name, Storage& out)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(n, name);
        std::uint32_t e;
        const Result r = file_->findChild(entry_, n, e);
        if (r != Result::Ok) return r;
        // Likewise, a stream with this name is not opened as a storage.
        if (file_->entry(e).type != detail::kStorage) return Result::ElementNotFound;
        out.file_ = file_;
        out.entry_ = e;
        out.generation_ = file_->generation(e);
        return Result::Ok;
    });
}

Result Storage::destroyElement(const std::string& name)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(n, name);
        return file_->destroyElement(entry_, n);
    });
}

Result Storage::renameElement(const std::string& oldName, const std::string& newName)
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        CFB_NAME(o, oldName);
        CFB_NAME(n, newName);
        return file_->renameElement(entry_, o, n);
    });
}

Result Storage::elements(std::vector<ElementInfo>& out) const
{
    // Cleared before the validity check, so `out` is empty on every failure path except one from
    // `children` itself.
    out.clear();
    CFB_CHECK_STORAGE();
    return guarded([&] {
        std::vector<std::uint32_t> kids;
        const Result r = file_->children(entry_, kids);
        if (r != Result::Ok) return r;
        for (std::uint32_t k : kids) out.push_back(infoOf(file_->entry(k)));
        return Result::Ok;
    });
}

Result Storage::stat(ElementInfo& info) const
{
    CFB_CHECK_STORAGE();
    return guarded([&] {
        info = infoOf(file_->entry(entry_));
        return Result::Ok;
    });
}

Result Storage::copyElementTo(const std::string& name, Storage& dest, const std::string& destName)
{
    CFB_CHECK_STORAGE();
    // The destination may belong to another file, so it is checked on its own.
    if (!dest.isValid()) return dest.file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] {
        CFB_NAME(n, name);
        std::uint32_t e;
        if (Result r = file_->findChild(entry_, n, e); r != Result::Ok) return r;
        // Copying a storage into itself or below itself would never end.
        if (file_ == dest.file_ && file_->isWithin(dest.entry_, e)) return Result::InvalidArgument;
        // An empty `destName` uses the source's own name, converted back from UTF-16.
        const std::string target = destName.empty() ? detail::toUtf8(file_->entry(e).name) : destName;
        // Onto itself: replacing the target would destroy the source first.
        std::u16string target16;
        if (!detail::fromUtf8(target, target16)) return Result::InvalidName;
        // Same file, same parent storage and a name matching under `sameName`: `createStream` or
        // `createStorage` would replace the source before it is read.
        if (file_ == dest.file_ && dest.entry_ == entry_ && detail::sameName(target16, n)) return Result::InvalidArgument;
        if (file_->entry(e).type == detail::kStream) {
            Stream from;
            from.file_ = file_;
            from.entry_ = e;
            from.generation_ = file_->generation(e);
            Stream to;
            if (Result r = dest.createStream(target, to); r != Result::Ok) return r;
            // The stream bytes pass through a 1 MiB (1 << 20 byte) buffer, so memory use stays
            // bounded for large streams.
            std::vector<std::uint8_t> buf(std::size_t(1) << 20);
            for (;;) {
                std::size_t got = 0;
                if (Result r = from.read(buf.data(), buf.size(), &got); r != Result::Ok) return r;
                // `read` returns fewer bytes only at the end of the stream, so 0 bytes means the
                // copy is complete.
                if (got == 0) break;
                if (Result r = to.write(buf.data(), got); r != Result::Ok) return r;
            }
            return Result::Ok;
        }
        // A storage is copied by creating an empty storage at the target and recursing through
        // `copyTo`, which calls `copyElementTo` for each child, depth first.
        Storage from;
        from.file_ = file_;
        from.entry_ = e;
        from.generation_ = file_->generation(e);
        Storage to;
        if (Result r = dest.createStorage(target, to); r != Result::Ok) return r;
        return from.copyTo(to);
    });
}

Result Storage::copyTo(Storage& dest) const
{
    CFB_CHECK_STORAGE();
    if (!dest.isValid()) return dest.file_ ? Result::ElementNotFound : Result::InvalidArgument;
    return guarded([&] {
        std::vector<ElementInfo> kids;
        // The child list is taken once before copying starts, so elements created in `dest` during
        // the copy are not visited, even within the same file.
        if (Result r = elements(kids); r != Result::Ok) return r;
        // A non-const copy of this handle is needed because `copyElementTo` is non-const while
        // `copyTo` is const.
        Storage self = *this;
        for (const ElementInfo& k : kids)
            if (Result r = self.copyElementTo(k.name, dest); r != Result::Ok) return r;
        return Result::Ok;
    });
}

Result Storage::flush()
{
    // `flush` and `validate` need only the open file, not a live entry, so they still work through
    // a handle whose element was destroyed.
    if (!file_) return Result::InvalidArgument;
    return guarded([&] { return file_->flush(); });
}

Result Storage::validate(ValidationReport* report) const
{
    if (!file_) return Result::InvalidArgument;
    return guarded([&] { return file_->validate(report); });
}

}  // namespace cfb
