// The GPI state object, device contexts, presentation spaces and clipping.
#include <algorithm>

#include "os2/gpi/font.h"
#include "os2/gpi/gpi_impl.h"

namespace os2::gpi {

std::recursive_mutex& Lock() {
  // Never destroyed: other threads may still draw while the process ends.
  static auto* m = new std::recursive_mutex;
  return *m;
}

State::State() {
  InitSysColors(*this);
  CreateSystemPointers(*this);
}

void State::Clear() {
  ps = HandleTable<PresSpace>{1};
  dcs = HandleTable<DeviceContext>{2};
  bitmaps = HandleTable<Bitmap>{3};
  pointers = HandleTable<Pointer>{4};
  sysPointers.fill(NULLHANDLE);
  InitSysColors(*this);
  CreateSystemPointers(*this);
}

State& St() {
  // Never destroyed: other threads may still draw while the process ends.
  static State* st = new State();
  return *st;
}

PresSpace* GetPS(HPS hps) { return St().ps.Get(hps); }

void InvalidateClip(PresSpace& ps) { ps.clipDirty = true; }

const Region& EffectiveClip(PresSpace& ps) {
  // A window's buffer changes size in place when the window is sized, while a
  // PS obtained before keeps drawing: the clip follows the buffer as it is now.
  if (!ps.clipDirty && (!ps.target || (ps.target->width == ps.clipWidth && ps.target->height == ps.clipHeight)))
    return ps.clip;
  ps.clipDirty = false;
  ps.clip = Region();
  if (!ps.target) return ps.clip;
  ps.clipWidth = ps.target->width;
  ps.clipHeight = ps.target->height;
  ps.clip = Region(Rect{0, 0, ps.target->width, ps.target->height});
  if (ps.hasDeviceClip) ps.clip.Intersect(ps.deviceClip);
  if (ps.attrs.hasAppClip) {
    Region app = ps.attrs.appClip;
    app.Offset(ps.originX, ps.originY);
    ps.clip.Intersect(app);
  }
  return ps.clip;
}

void ResetAttributes(PsAttributes& a) {
  a = PsAttributes();
  a.colorTable = DefaultColorTable();
  a.font = SystemFontRequest();
}

void ResetState() {
  std::lock_guard lock(Lock());
  St().Clear();
}

ObjectCounts QueryObjectCounts() {
  std::lock_guard lock(Lock());
  State& st = St();
  ObjectCounts c;
  c.presentationSpaces = st.ps.Count();
  c.deviceContexts = st.dcs.Count();
  // A pointer's own bitmaps are counted with the pointer.
  st.bitmaps.ForEach([&](uint32_t, const Bitmap& b) { c.bitmaps += b.ownedByPointer ? 0 : 1; });
  size_t n = 0;
  st.pointers.ForEach([&](uint32_t, const Pointer& p) { n += p.system ? 0 : 1; });
  c.pointers = n;
  return c;
}

void SetScreenSize(int cx, int cy) {
  std::lock_guard lock(Lock());
  St().screenCx = std::max(1, cx);
  St().screenCy = std::max(1, cy);
}
int ScreenWidth() {
  std::lock_guard lock(Lock());
  return St().screenCx;
}
int ScreenHeight() {
  std::lock_guard lock(Lock());
  return St().screenCy;
}

static HPS NewPS(HDC hdc) {
  auto ps = std::make_unique<PresSpace>();
  ResetAttributes(ps->attrs);
  ps->dc = hdc;
  return St().ps.Add(std::move(ps));
}

HPS CreateWindowPS(std::shared_ptr<FrameBuffer> buffer, int originX, int originY, const Region& clip, HWND hwnd) {
  std::lock_guard lock(Lock());
  HPS h = NewPS(NULLHANDLE);
  PresSpace* ps = GetPS(h);
  if (!ps) return NULLHANDLE;
  ps->hwnd = hwnd;
  ps->target = buffer.get();
  ps->sharedTarget = std::move(buffer);
  ps->originX = originX;
  ps->originY = originY;
  ps->hasDeviceClip = true;
  ps->deviceClip = clip;
  return h;
}

BOOL SetWindowPSTarget(HPS hps, std::shared_ptr<FrameBuffer> buffer, int originX, int originY, const Region& clip) {
  std::shared_ptr<FrameBuffer> old;  // may be the last reference: freed after the PS lets go of it
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || ps->bitmap) return FALSE;
  old = std::move(ps->sharedTarget);
  ps->target = buffer.get();
  ps->sharedTarget = std::move(buffer);
  ps->originX = originX;
  ps->originY = originY;
  ps->hasDeviceClip = true;
  ps->deviceClip = clip;
  InvalidateClip(*ps);
  return TRUE;
}

namespace {
// A reference that does not own: the caller keeps the buffer alive.
std::shared_ptr<FrameBuffer> Unowned(FrameBuffer* buffer) { return std::shared_ptr<FrameBuffer>(std::shared_ptr<FrameBuffer>(), buffer); }
}  // namespace

HPS CreateWindowPS(FrameBuffer* buffer, int originX, int originY, const Region& clip, HWND hwnd) {
  return CreateWindowPS(Unowned(buffer), originX, originY, clip, hwnd);
}

BOOL SetWindowPSTarget(HPS hps, FrameBuffer* buffer, int originX, int originY, const Region& clip) {
  return SetWindowPSTarget(hps, Unowned(buffer), originX, originY, clip);
}

HWND QueryPSWindow(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->hwnd : NULLHANDLE;
}

BOOL ResetPSAttributes(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  ResetAttributes(ps->attrs);
  ps->saved.clear();
  ps->fonts.clear();
  ps->lineStylePos = 0;
  InvalidateClip(*ps);
  return TRUE;
}

Region QueryPSClip(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? EffectiveClip(*ps) : Region();
}

void DestroyPSLocked(HPS hps) {
  State& st = St();
  std::unique_ptr<PresSpace> ps = st.ps.Take(hps);
  if (!ps) return;
  if (Bitmap* bm = st.bitmaps.Get(ps->bitmap)) bm->selectedIn = NULLHANDLE;
  if (DeviceContext* dc = st.dcs.Get(ps->dc); dc && dc->ps == hps) dc->ps = NULLHANDLE;
}

}  // namespace os2::gpi

using namespace os2::gpi;

HDC DevOpenDC(HAB, LONG lType, PCSZ, LONG, PDEVOPENDATA, HDC) {
  std::lock_guard lock(Lock());
  if (lType != OD_MEMORY && lType != OD_INFO) return NULLHANDLE;
  auto dc = std::make_unique<DeviceContext>();
  dc->type = lType;
  return St().dcs.Add(std::move(dc));
}

HDC DevCloseDC(HDC hdc) {
  std::lock_guard lock(Lock());
  State& st = St();
  DeviceContext* dc = st.dcs.Get(hdc);
  if (!dc) return hdc;
  if (PresSpace* ps = st.ps.Get(dc->ps)) {
    // The PS stays, without a device to draw on.
    ps->dc = NULLHANDLE;
    if (Bitmap* bm = st.bitmaps.Get(ps->bitmap)) bm->selectedIn = NULLHANDLE;
    ps->bitmap = NULLHANDLE;
    ps->target = nullptr;
    InvalidateClip(*ps);
  }
  st.dcs.Take(hdc);
  return NULLHANDLE;
}

BOOL DevQueryCaps(HDC, LONG lStart, LONG lCount, PLONG alArray) {
  std::lock_guard lock(Lock());
  if (lStart < 0 || lCount < 0 || !alArray || lStart + lCount > CAPS_COUNT) return FALSE;
  const State& st = St();
  const LONG pelsPerMetre = (kFontResolution * 10000 + 127) / 254;
  for (LONG i = 0; i < lCount; ++i) {
    LONG v = 0;
    switch (lStart + i) {
      case CAPS_FAMILY: v = 5; break;
      case CAPS_TECHNOLOGY: v = 2; break;  // raster display
      case CAPS_HEIGHT: v = st.screenCy; break;
      case CAPS_WIDTH: v = st.screenCx; break;
      case CAPS_HEIGHT_IN_CHARS: v = st.screenCy / kSystemFontCharHeight; break;
      case CAPS_WIDTH_IN_CHARS: v = st.screenCx / kSystemFontAveCharWidth; break;
      case CAPS_VERTICAL_RESOLUTION:
      case CAPS_HORIZONTAL_RESOLUTION: v = pelsPerMetre; break;
      case CAPS_CHAR_HEIGHT: v = kSystemFontCharHeight; break;
      case CAPS_CHAR_WIDTH: v = kSystemFontAveCharWidth; break;
      case CAPS_SMALL_CHAR_HEIGHT: v = kSystemFontCharHeight; break;
      case CAPS_SMALL_CHAR_WIDTH: v = kSystemFontAveCharWidth; break;
      case CAPS_COLORS: v = 1 << 24; break;
      case CAPS_COLOR_PLANES: v = 1; break;
      case CAPS_COLOR_BITCOUNT: v = 24; break;
      case CAPS_COLOR_TABLE_SUPPORT: v = 1; break;
      case CAPS_MOUSE_BUTTONS: v = 3; break;
      case CAPS_PHYS_COLORS: v = 1 << 24; break;
      case CAPS_COLOR_INDEX: v = 15; break;
      case CAPS_HORIZONTAL_FONT_RES:
      case CAPS_VERTICAL_FONT_RES: v = kFontResolution; break;
      default: v = 0; break;
    }
    alArray[i] = v;
  }
  return TRUE;
}

HPS GpiCreatePS(HAB, HDC hdc, const SIZEL* psizlSize, ULONG flOptions) {
  std::lock_guard lock(Lock());
  State& st = St();
  DeviceContext* dc = nullptr;
  if (hdc != NULLHANDLE) {
    dc = st.dcs.Get(hdc);
    if (!dc || dc->ps != NULLHANDLE) return NULLHANDLE;
  }
  HPS h = NewPS(hdc);
  PresSpace* ps = GetPS(h);
  if (!ps) return NULLHANDLE;
  if (psizlSize) ps->size = *psizlSize;
  if (dc && (flOptions & GPIA_ASSOC)) dc->ps = h;
  else ps->dc = NULLHANDLE;
  return h;
}

BOOL GpiDestroyPS(HPS hps) {
  std::lock_guard lock(Lock());
  if (!GetPS(hps)) return FALSE;
  DestroyPSLocked(hps);
  return TRUE;
}

BOOL GpiAssociate(HPS hps, HDC hdc) {
  std::lock_guard lock(Lock());
  State& st = St();
  PresSpace* ps = GetPS(hps);
  if (!ps || ps->hwnd) return FALSE;
  if (hdc == NULLHANDLE) {
    if (DeviceContext* old = st.dcs.Get(ps->dc)) old->ps = NULLHANDLE;
    if (Bitmap* bm = st.bitmaps.Get(ps->bitmap)) bm->selectedIn = NULLHANDLE;
    ps->dc = NULLHANDLE;
    ps->bitmap = NULLHANDLE;
    ps->target = nullptr;
    InvalidateClip(*ps);
    return TRUE;
  }
  DeviceContext* dc = st.dcs.Get(hdc);
  if (!dc || dc->ps != NULLHANDLE || ps->dc != NULLHANDLE) return FALSE;
  dc->ps = hps;
  ps->dc = hdc;
  return TRUE;
}

HDC GpiQueryDevice(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  return ps ? ps->dc : HDC(HBM_ERROR);
}

BOOL GpiErase(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return FALSE;
  uint32_t bg = ResolveColorOr(*ps, CLR_BACKGROUND, true, 0xFFFFFF);
  if (ps->target) FillRectClipped(*ps, Rect{0, 0, ps->target->width, ps->target->height}, bg, FM_OVERPAINT);
  return TRUE;
}

BOOL GpiSavePS(HPS hps) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps) return 0;
  ps->saved.push_back(ps->attrs);
  return static_cast<BOOL>(ps->saved.size());
}

BOOL GpiRestorePS(HPS hps, LONG lPSid) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || ps->saved.empty()) return FALSE;
  LONG n = static_cast<LONG>(ps->saved.size());
  LONG level = lPSid < 0 ? n + 1 + lPSid : lPSid;  // -1: the last saved state
  if (level < 1 || level > n) return FALSE;
  ps->attrs = ps->saved[level - 1];
  ps->saved.resize(level - 1);
  InvalidateClip(*ps);
  return TRUE;
}

static LONG ClipComplexity(PresSpace& ps) {
  const Region& c = EffectiveClip(ps);
  if (c.Empty()) return RGN_NULL;
  return c.Rects().size() == 1 ? RGN_RECT : RGN_COMPLEX;
}

static Region CurrentAppClip(PresSpace& ps) {
  if (ps.attrs.hasAppClip) return ps.attrs.appClip;
  // Without an application clip everything the device allows is open.
  return Region(Rect{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28});
}

LONG GpiIntersectClipRectangle(HPS hps, const RECTL* prcl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !prcl) return RGN_ERROR;
  Region r = CurrentAppClip(*ps);
  r.Intersect(Rect{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop});
  ps->attrs.appClip = r;
  ps->attrs.hasAppClip = true;
  InvalidateClip(*ps);
  return ClipComplexity(*ps);
}

LONG GpiExcludeClipRectangle(HPS hps, const RECTL* prcl) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !prcl) return RGN_ERROR;
  Region r = CurrentAppClip(*ps);
  r.Subtract(Rect{prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop});
  ps->attrs.appClip = r;
  ps->attrs.hasAppClip = true;
  InvalidateClip(*ps);
  return ClipComplexity(*ps);
}

LONG GpiQueryClipBox(HPS hps, PRECTL prclBound) {
  std::lock_guard lock(Lock());
  PresSpace* ps = GetPS(hps);
  if (!ps || !prclBound) return RGN_ERROR;
  Rect b = EffectiveClip(*ps).Bounds();
  b = b.Offset(-ps->originX, -ps->originY);
  *prclBound = RECTL{b.x0, b.y0, b.x1, b.y1};
  return ClipComplexity(*ps);
}
