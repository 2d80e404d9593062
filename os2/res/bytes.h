// Little-endian byte writing and bounds-checked reading for the compiled resource
// format. A Reader never reads past its data: the first short read makes it fail,
// and every later read then gives zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace os2::res {

class ByteWriter {
 public:
  void U8(uint8_t v) { b_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void Bytes(const uint8_t* p, size_t n) { b_.insert(b_.end(), p, p + n); }
  void Bytes(const std::vector<uint8_t>& v) { b_.insert(b_.end(), v.begin(), v.end()); }
  // A 16-bit length and the bytes; the caller keeps them below 64 KiB.
  void Str(const std::string& s) {
    U16(static_cast<uint16_t>(s.size()));
    b_.insert(b_.end(), s.begin(), s.end());
  }
  void Blob16(const std::vector<uint8_t>& v) {
    U16(static_cast<uint16_t>(v.size()));
    Bytes(v);
  }
  void Put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Align(size_t n) {
    while (b_.size() % n) U8(0);
  }
  size_t Size() const { return b_.size(); }
  std::vector<uint8_t>& Data() { return b_; }

 private:
  std::vector<uint8_t> b_;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ == n_; }
  size_t Pos() const { return pos_; }
  size_t Left() const { return n_ - pos_; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return d_[pos_++];
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(d_[pos_] | (d_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t lo = U16();
    uint32_t hi = U16();
    return lo | (hi << 16);
  }
  std::string Str() {
    size_t n = U16();
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(d_ + pos_), n);
    pos_ += n;
    return s;
  }
  std::vector<uint8_t> Blob16() {
    size_t n = U16();
    if (!Need(n)) return {};
    std::vector<uint8_t> v(d_ + pos_, d_ + pos_ + n);
    pos_ += n;
    return v;
  }
  void Fail() { ok_ = false; }

 private:
  bool Need(size_t n) {
    if (!ok_ || n > n_ - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }
  const uint8_t* d_;
  size_t n_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace os2::res
