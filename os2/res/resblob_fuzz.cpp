// Fuzz target of the resource loader: the input is a compiled resource blob (its
// checksum is put right first, so the fuzzer reaches the layout checks), then every
// resource of an accepted blob is loaded; the template decoders also get the input
// as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "os2/os2.h"
#include "os2/res/module.h"
#include "os2/res/resformat.h"
#include "os2/win/platform.h"

using namespace os2::res;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static os2::Platform* platform = new os2::Platform;  // WinLoadPointer asks for SV_CXPOINTER
  (void)platform;
  std::string why;
  DialogTemplate d;
  MenuTemplate m;
  AccelTable a;
  if (DecodeDialog(data, size, &d, &why)) PresParamsBlock(d.root.presParams);
  DecodeMenu(data, size, &m, &why);
  DecodeAccelTable(data, size, &a, &why);

  std::vector<uint8_t> blob(data, data + size);
  if (blob.size() >= kHeaderSize) {
    uint32_t crc = Crc32(blob.data() + kHeaderSize, blob.size() - kHeaderSize);
    for (int i = 0; i < 4; ++i) blob[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  HMODULE h = RegisterModule(blob.data(), blob.size(), &why);
  if (!h) return 0;
  for (const auto& [type, id] : ListResources(h)) {
    if (type == RT_DIALOG && !LoadDialogTemplate(h, id, &d)) __builtin_trap();
    if (type == RT_MENU && !LoadMenuTemplate(h, id, &m)) __builtin_trap();
    if (type == RT_ACCELTABLE && !LoadAccelTable(h, id, &a)) __builtin_trap();
    if (type == RT_STRING) {
      char buf[300];
      WinLoadString(0, h, id, sizeof buf, buf);
    }
    if (type == RT_POINTER) {
      if (HPOINTER p = WinLoadPointer(HWND_DESKTOP, h, id)) WinDestroyPointer(p);
    }
    if (type == RT_BITMAP) {
      if (HBITMAP b = GpiLoadBitmap(NULLHANDLE, h, id, 0, 0)) GpiDeleteBitmap(b);
    }
  }
  UnregisterModule(h);
  return 0;
}
