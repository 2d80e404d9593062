// Fuzzes decimal parsing and arithmetic on parsed values, and the string operations on
// the same text. The input is split at the first newline into two operands.
#include "gui/decimal.h"
#include "gui/errors.h"
#include "gui/guistring.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

ULONG Quiet(HWND, HWND, const char*, const char*, ULONG, ULONG) { return 1; }

void Check(const GuiDecimal& d) {
  if (d.sign != 1 && d.sign != -1) std::abort();
  if (d.decimals < 0 || d.totalDigits < d.decimals || d.totalDigits > d.allocated) std::abort();
  for (LONG i = 0; i < d.totalDigits; ++i)
    if (d.digits[i] < '0' || d.digits[i] > '9') std::abort();
  if (d.decimals > 0 && d.digits[0] == '0') std::abort();
  if (d.totalDigits > d.decimals && d.digits[d.totalDigits - 1] == '0') std::abort();
}

// The text of a value parses back to the same value.
void RoundTrip(const GuiDecimal& d) {
  char* text = GuiDecimalToText(&d);
  if (!text) return;
  GuiDecimal back;
  GuiDecimalConstructText(&back, text);
  if (GuiDecimalCompare(&back, &d) != 0) std::abort();
  GuiDecimalDestroy(&back);
  std::free(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = (GuiSetMessageBoxPresenter(&Quiet), true);
  (void)once;
  if (size > 4096) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t nl = input.find('\n');
  std::string first = input.substr(0, nl);
  std::string second = nl == std::string::npos ? "" : input.substr(nl + 1);

  GuiDecimal a, b;
  GuiDecimalConstructText(&a, first.c_str());
  GuiDecimalConstructText(&b, second.c_str());
  Check(a);
  Check(b);
  RoundTrip(a);

  // Arithmetic only on values of a size an application could meet, to keep runs fast.
  if (a.totalDigits < 400 && b.totalDigits < 400) {
    GuiDecimal r[8];
    GuiDecimalAdd(&r[0], &a, &b);
    GuiDecimalSubtract(&r[1], &a, &b);
    GuiDecimalMultiply(&r[2], &a, &b);
    GuiDecimalDivide(&r[3], &a, &b);
    GuiDecimalRemainder(&r[4], &a, &b);
    GuiDecimalRound(&r[5], &a, b.totalDigits % 20);
    GuiDecimalFloor(&r[6], &a);
    GuiDecimalCeiling(&r[7], &b);
    for (GuiDecimal& d : r) {
      Check(d);
      RoundTrip(d);
    }
    // a + b - b == a, exactly.
    GuiDecimal back;
    GuiDecimalSubtract(&back, &r[0], &b);
    if (GuiDecimalCompare(&back, &a) != 0) std::abort();
    GuiDecimalDestroy(&back);
    BYTE zoned[24];
    GuiDecimalToZoned(zoned, sizeof zoned, 4, &a);
    GuiDecimal z;
    GuiDecimalFromZoned(&z, zoned, sizeof zoned, 4);
    Check(z);
    GuiDecimalDestroy(&z);
    for (GuiDecimal& d : r) GuiDecimalDestroy(&d);
  }
  (void)GuiDecimalToLong(&a);
  (void)GuiDecimalToShort(&b);
  (void)GuiDecimalToReal(&a);
  GuiDecimalDestroy(&a);
  GuiDecimalDestroy(&b);

  // String operations on the raw bytes as a fixed field, and on the two lines.
  GuiString s, t, r;
  GuiStringConstructFieldBlanks(&s, input.data(), static_cast<LONG>(input.size()));
  GuiStringConstructText(&t, second.c_str());
  LONG n = static_cast<LONG>(size % 13) - 2;
  GuiStringDestroy(GuiStringMiddle(&r, &s, n, n + 3));
  GuiStringDestroy(GuiStringLeft(&r, &s, n));
  GuiStringDestroy(GuiStringRight(&r, &s, n));
  GuiStringDestroy(GuiStringTrim(&r, &s));
  GuiStringDestroy(GuiStringUpper(&r, &t));
  GuiStringDestroy(GuiStringConcat(&r, &s, &t));
  (void)GuiStringFind(&s, &t, n);
  (void)GuiStringCompare(&s, &t);
  char field[16];
  GuiStringToField(field, sizeof field, &t);
  GuiStringPadTo(&t, n + 5);
  GuiStringDestroy(&s);
  GuiStringDestroy(&t);
  return 0;
}
