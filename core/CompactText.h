#pragma once
// A text field of eight bytes for records held by the million (a transaction's reference and
// details), used like a std::string: assigned from and compared with texts, converted to
// std::string and std::string_view, with size, data and c_str.
//
// The eight bytes hold one of:
//   zero                        - the empty text;
//   low bit set                 - up to six bytes in place (length in bits 1-3, bytes 1-6);
//   a pointer with the top bit  - a block of its own: 4-byte length, bytes, a zero;
//   another pointer             - a block in a TTextPool: 2-byte length, bytes, a zero.
// Pool blocks are shared: the pool (a list's, filled when the list is loaded) must outlive every
// text that points into it. A copy never shares a pool block (it makes a block of its own), so a
// copied record may outlive its list; a move takes the bits as they are.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

static_assert(std::endian::native == std::endian::little, "texts kept in place start at byte 1");

class TCompactText {
 public:
  TCompactText() noexcept = default;
  explicit TCompactText(std::string_view Text) { Bits = Make(Text); }
  explicit TCompactText(const char* Text) : TCompactText(std::string_view(Text)) {}
  TCompactText(const TCompactText& Other) : TCompactText(Other.view()) {}
  TCompactText(TCompactText&& Other) noexcept : Bits(Other.Bits) { Other.Bits = 0; }
  ~TCompactText() { Free(Bits); }

  TCompactText& operator=(const TCompactText& Other) {
    if (this != &Other) Replace(Make(Other.view()));
    return *this;
  }
  TCompactText& operator=(TCompactText&& Other) noexcept {
    if (this != &Other) {
      Free(Bits);
      Bits = Other.Bits;
      Other.Bits = 0;
    }
    return *this;
  }
  TCompactText& operator=(std::string_view Text) {
    Replace(Make(Text));
    return *this;
  }
  TCompactText& operator=(const std::string& Text) { return *this = std::string_view(Text); }
  TCompactText& operator=(const char* Text) { return *this = std::string_view(Text); }
  TCompactText& operator+=(std::string_view More) { return *this = std::string(view()) + std::string(More); }

  // A text kept in a pool block (TTextPool::Keep); replaces what was held.
  void SetPooled(const char* Block) noexcept { Replace(reinterpret_cast<std::uintptr_t>(Block)); }

  std::size_t size() const noexcept {
    if (Bits == 0) return 0;
    if (Bits & 1) return (Bits >> 1) & 7;
    if (Bits & OwnedBit) {
      std::uint32_t Len;
      std::memcpy(&Len, Block(), sizeof Len);
      return Len;
    }
    std::uint16_t Len;
    std::memcpy(&Len, Block(), sizeof Len);
    return Len;
  }
  std::size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return Bits == 0; }
  const char* data() const noexcept {
    if (Bits == 0) return "";
    if (Bits & 1) return reinterpret_cast<const char*>(&Bits) + 1;
    return Block() + ((Bits & OwnedBit) ? 4 : 2);
  }
  const char* c_str() const noexcept { return data(); }
  std::string_view view() const noexcept { return {data(), size()}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return str(); }
  char operator[](std::size_t I) const noexcept { return data()[I]; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  void clear() noexcept { Replace(0); }
  std::string substr(std::size_t Pos, std::size_t N = std::string::npos) const { return std::string(view().substr(Pos, N)); }
  std::size_t find(std::string_view What, std::size_t Pos = 0) const noexcept { return view().find(What, Pos); }
  std::size_t rfind(std::string_view What, std::size_t Pos = std::string::npos) const noexcept {
    return view().rfind(What, Pos);
  }
  int compare(std::string_view Other) const noexcept { return view().compare(Other); }
  int compare(std::size_t Pos, std::size_t N, std::string_view Other) const { return view().compare(Pos, N, Other); }

  friend bool operator==(const TCompactText& A, const TCompactText& B) noexcept { return A.view() == B.view(); }
  friend bool operator==(const TCompactText& A, std::string_view B) noexcept { return A.view() == B; }
  friend auto operator<=>(const TCompactText& A, const TCompactText& B) noexcept { return A.view() <=> B.view(); }
  friend auto operator<=>(const TCompactText& A, std::string_view B) noexcept { return A.view() <=> B; }
  friend std::string operator+(const TCompactText& A, std::string_view B) { return A.str().append(B); }
  friend std::string operator+(std::string_view A, const TCompactText& B) { return std::string(A).append(B.view()); }
  friend std::string operator+(const TCompactText& A, const char* B) { return A.str().append(B); }
  friend std::string operator+(const char* A, const TCompactText& B) { return std::string(A).append(B.view()); }
  friend std::ostream& operator<<(std::ostream& Out, const TCompactText& T) { return Out << T.view(); }

 private:
  static constexpr std::uintptr_t OwnedBit = std::uintptr_t(1) << 63;
  static constexpr std::size_t InPlace = 6;
  std::uintptr_t Bits = 0;

  const char* Block() const noexcept { return reinterpret_cast<const char*>(Bits & ~OwnedBit); }
  static std::uintptr_t Make(std::string_view Text) {
    if (Text.empty()) return 0;
    if (Text.size() <= InPlace) {
      std::uintptr_t B = 1 | (std::uintptr_t(Text.size()) << 1);
      std::memcpy(reinterpret_cast<char*>(&B) + 1, Text.data(), Text.size());
      return B;
    }
    const auto Len = static_cast<std::uint32_t>(Text.size());
    char* P = new char[4 + Text.size() + 1];
    std::memcpy(P, &Len, 4);
    std::memcpy(P + 4, Text.data(), Text.size());
    P[4 + Text.size()] = '\0';
    return reinterpret_cast<std::uintptr_t>(P) | OwnedBit;
  }
  static void Free(std::uintptr_t B) noexcept {
    if ((B & OwnedBit) && !(B & 1)) delete[] reinterpret_cast<char*>(B & ~OwnedBit);
  }
  void Replace(std::uintptr_t New) noexcept {
    Free(Bits);
    Bits = New;
  }
};

// Blocks of texts for many records at once (a list being loaded): each text is a 2-byte length,
// its bytes and a zero, packed in large blocks that are freed together. Texts met a short while
// before (the same details on many transactions) are kept once.
class TTextPool {
 public:
  TTextPool() = default;
  TTextPool(const TTextPool&) = delete;
  TTextPool& operator=(const TTextPool&) = delete;

  // Keeps Text (at most 65535 bytes) and sets Field to it; texts of up to six bytes stay in the
  // field itself.
  void Keep(std::string_view Text, TCompactText& Field) {
    if (Text.size() <= 6 || Text.size() > 0xFFFF) {
      Field = Text;
      return;
    }
    // The hash is kept beside each recent text, so a text met for the first time (most
    // references) is told apart without a look into the block of the one it displaces.
    const std::uint32_t Hash = HashOf(Text);
    const std::size_t Slot = Hash & (RecentSize - 1);
    if (Recent[Slot] && RecentHash[Slot] == Hash && SameText(Recent[Slot], Text)) {
      Field.SetPooled(Recent[Slot]);
      return;
    }
    const std::size_t Need = (2 + Text.size() + 1 + 1) & ~std::size_t(1);  // blocks start even
    if (Need > Left) Grow(Need);
    char* P = Next;
    const auto Len = static_cast<std::uint16_t>(Text.size());
    std::memcpy(P, &Len, 2);
    CopyShort(P + 2, Text.data(), Text.size());
    P[2 + Text.size()] = '\0';
    Next += Need;
    Left -= Need;
    Recent[Slot] = P;
    RecentHash[Slot] = Hash;
    Field.SetPooled(P);
  }
  // Takes over every block of Other (texts kept there are then this pool's).
  void Absorb(TTextPool& Other) {
    for (auto& B : Other.Blocks) Blocks.push_back(std::move(B));
    Other.Blocks.clear();
    Other.Reset();
  }
  // Frees every block; no text may point into them any more.
  void Release() {
    Blocks.clear();
    Reset();
  }
  std::size_t BytesHeld() const { return Blocks.size() * BlockSize; }

 private:
  static constexpr std::size_t BlockSize = 256 * 1024;
  static constexpr std::size_t RecentSize = 4096;
  std::vector<std::unique_ptr<char[]>> Blocks;
  char* Next = nullptr;
  std::size_t Left = 0;
  const char* Recent[RecentSize] = {};
  std::uint32_t RecentHash[RecentSize] = {};

  void Reset() {
    Next = nullptr;
    Left = 0;
    std::fill(std::begin(Recent), std::end(Recent), nullptr);
    std::fill(std::begin(RecentHash), std::end(RecentHash), 0u);
  }
  void Grow(std::size_t Need) {
    const std::size_t Size = Need > BlockSize ? Need : BlockSize;
    Blocks.push_back(std::make_unique_for_overwrite<char[]>(Size));
    Next = Blocks.back().get();
    Left = Size;
  }
  // Eight bytes at a time: loading a book hashes two texts of every transaction. Texts here are
  // 7 bytes or longer; the last word overlaps the one before it rather than reading past the end.
  static std::uint64_t Word(const char* P) {
    std::uint64_t W;
    std::memcpy(&W, P, 8);
    return W;
  }
  static std::uint32_t HashOf(std::string_view Text) {
    const char* P = Text.data();
    const std::size_t N = Text.size();
    constexpr std::uint64_t Mul = 0x9E3779B97F4A7C15ull;
    std::uint64_t H = N * Mul;
    auto Mix = [&](std::uint64_t W) {
      H = (H ^ W) * Mul;
      H ^= H >> 29;
    };
    if (N < 8) {
      std::uint32_t A, B;
      std::memcpy(&A, P, 4);
      std::memcpy(&B, P + N - 4, 4);
      Mix(A | (std::uint64_t(B) << 32));
    } else {
      for (std::size_t I = 0; I + 8 < N; I += 8) Mix(Word(P + I));
      Mix(Word(P + N - 8));
    }
    return static_cast<std::uint32_t>(H >> 32);
  }
  // memcpy of a short text (7 bytes or more) in words, without the set-up cost of a string copy.
  static void CopyShort(char* To, const char* From, std::size_t N) {
    if (N < 8) {
      std::memcpy(To, From, 4);
      std::memcpy(To + N - 4, From + N - 4, 4);
      return;
    }
    std::size_t I = 0;
    for (; I + 8 < N; I += 8) std::memcpy(To + I, From + I, 8);
    std::memcpy(To + N - 8, From + N - 8, 8);
  }
  static bool SameText(const char* Block, std::string_view Text) {
    std::uint16_t Len;
    std::memcpy(&Len, Block, 2);
    return Len == Text.size() && std::memcmp(Block + 2, Text.data(), Text.size()) == 0;
  }
};
