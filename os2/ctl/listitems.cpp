// The items of a list box: the order of texts, inserting and searching.
#include "os2/ctl/listbox.h"

#include <algorithm>

namespace os2::ctl {

// Keeps a list box's texts in order and finds them, ignoring case by way of folded copies.
// FoldItemText lowers ASCII letters and the two-byte UTF-8 capitals led by 0xC3, leaving other
// bytes and the length unchanged. CompareItemText uses it for sorted insertion and Search for
// matching. Positions and failures share one int result, failures being negative.
std::string FoldItemText(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0..U+00DE (but not the multiplication sign) are the capitals of
      // U+00E0..U+00FE: the same second byte plus 0x20.
      auto d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return out;
}

namespace {

int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Bytes are compared unsigned, so that those from 0x80 up sort after ASCII whether or not char
    // is signed.
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CompareItemText(std::string_view a, std::string_view b) {
  // Case decides only between texts that fold alike: "apple" comes before "Banana", and "Apple"
  // before "apple" because 'A' is the smaller byte.
  if (int c = CompareBytes(FoldItemText(a), FoldItemText(b))) return c;
  return CompareBytes(a, b);
}

// Only works out the position; Insert does the change. The item limit is checked first, so a full
// list refuses every kind of index.
int ListItems::InsertAt(int index, std::string_view text) const {
  if (Count() >= kMaxItems) return LIT_MEMERROR;
  if (index == LIT_END) return Count();
  if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
    // After every item that does not come later, so that equal texts keep the
    // order in which they came.
    const std::string key = FoldItemText(text);
    const bool ascending = index == LIT_SORTASCENDING;
    // The binary search relies on the items already being in the requested order. Items placed by
    // plain index or at the end can break that order.
    auto it = std::upper_bound(items_.begin(), items_.end(), text, [&](std::string_view t, const ListItem& item) {
      const int c = CompareItemText(t, item.text);
      return ascending ? c < 0 : c > 0;
    });
    return static_cast<int>(it - items_.begin());
  }
  // An index equal to Count() is allowed and appends.
  return index >= 0 && index <= Count() ? index : LIT_ERROR;
}

int ListItems::Insert(int index, std::string_view text) {
  const int at = InsertAt(index, text);
  if (at < 0) return at;
  ListItem item;
  item.text = std::string(text);
  items_.insert(items_.begin() + at, std::move(item));
  return at;
}

// Later items move down by one. The list box's cursor and top row are not adjusted here.
bool ListItems::Erase(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int ListItems::NextSelected(int after) const {
  // A negative start looks from item 0; passing the last result back in finds the next selected
  // item.
  for (int i = after < 0 ? 0 : after + 1; i < Count(); ++i)
    if (At(i).selected) return i;
  return LIT_NONE;
}

int ListItems::Search(USHORT flags, int after, std::string_view text) const {
  if (after != LIT_FIRST && !Valid(after)) return LIT_ERROR;
  const bool exactCase = flags & LSS_CASESENSITIVE;
  const std::string want = exactCase ? std::string(text) : FoldItemText(text);
  auto matches = [&](const std::string& itemText) {
    const std::string have = exactCase ? itemText : FoldItemText(itemText);
    if (flags & LSS_SUBSTRING) return have.find(want) != std::string::npos;
    // Substring wins if both flags are set. An item shorter than the wanted text cannot match as a
    // prefix.
    if (flags & LSS_PREFIX) return have.compare(0, want.size(), want) == 0;
    return have == want;
  };
  const int n = Count();
  const int start = after == LIT_FIRST ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    // Wraps round and tries the starting item last: with 5 items and after = 3 the order is 4, 0,
    // 1, 2, 3. In an empty list the loop does not run, so there is no division by zero.
    const int i = (start + k) % n;
    if (matches(At(i).text)) return i;
  }
  return LIT_NONE;
}

}  // namespace os2::ctl
