#include "os2/dos/sound.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace os2 {
namespace {

constexpr unsigned kRate = 48000;
constexpr int16_t kAmplitude = 6000;  // about a fifth of full scale: a beep, not a blast

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::vector<int16_t> SquareWave(ULONG frequency, ULONG milliseconds, unsigned rate) {
  size_t n = static_cast<size_t>(static_cast<uint64_t>(rate) * milliseconds / 1000);
  std::vector<int16_t> out(n);
  if (frequency == 0) return out;
  // Phase in units of 1/rate of a period, so the frequency stays exact over long tones.
  uint64_t twice = 2ull * frequency;
  for (size_t i = 0; i < n; ++i) out[i] = (i * twice / rate) % 2 == 0 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  return out;
}

bool PlaySquareWave(ULONG frequency, ULONG milliseconds, const char* device) {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(QuietAlsa); });
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  snd_pcm_nonblock(pcm, 0);
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, 50000) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  std::vector<int16_t> samples = SquareWave(frequency, milliseconds, kRate);
  size_t done = 0;
  while (done < samples.size()) {
    snd_pcm_sframes_t r = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
    if (r < 0) r = snd_pcm_recover(pcm, static_cast<int>(r), 1);
    if (r < 0) {
      snd_pcm_close(pcm);
      return false;
    }
    done += static_cast<size_t>(r);
  }
  snd_pcm_drain(pcm);  // returns when the last sample has sounded
  snd_pcm_close(pcm);
  return true;
}

}  // namespace os2
