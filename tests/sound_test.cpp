// Sound: Ogg Vorbis decoding to stereo at the output rate, broken files
// refused, and the mixer's looping, restarting and overlapping.
#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/headless_platform.h"
#include "support/temp_folder.h"

#ifdef DEDARU_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace dedaru {
namespace {

#ifdef DEDARU_HAVE_VORBISENC
// A sine tone encoded as Ogg Vorbis in memory.
std::vector<std::uint8_t> encodeTone(int channels, int rate, int frames, double hz, double amplitude) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Callers see a refused mode as an empty vector, so a test must check for that before it decodes
  // the result.
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // One logical stream is all the file holds, so a fixed serial number is enough.
  ogg_stream_init(&os, 1);
  ogg_page og;
  ogg_packet op;
  // A page's header and body are two separate buffers owned by libogg and reused by later calls on
  // the stream, so both are copied out at once.
  auto writePage = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  // Vorbis needs these three header packets in this order before any audio. The flush afterwards
  // forces them out even if the page is not full, so audio starts on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);
  int written = 0;
  bool done = false;
  while (!done) {
    // With 3000 frames the chunks are 1024, 1024 and 952; the next pass gets 0 and takes the other
    // branch.
    const int chunk = std::min(1024, frames - written);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, chunk);
      for (int i = 0; i < chunk; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * (written + i) / rate));
      vorbis_analysis_wrote(&vd, chunk);
      written += chunk;
    } else {
      // Zero frames tells the encoder that the input has ended. It then marks its last packet, and
      // the page carrying that mark is what sets done; without this call the outer loop would not
      // finish.
      vorbis_analysis_wrote(&vd, 0);
    }
    // One chunk may yield no block or several, because the encoder holds input back until it can
    // form a whole block.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      // Packets pass through the bitrate layer even in variable bitrate mode, so it has to be
      // drained after each block.
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) done = true;
        }
      }
    }
  }
  // The info structure goes last, since the analysis state still refers to it while being cleared.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Samples are interleaved, left at even indexes and right at odd, so channel 0 or 1 is the
// starting offset and the step is 2. Going through double keeps the absolute value of -32768
// exact.
double peak(const SoundData& s, int channel) {
  double p = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < s.samples.size(); i += 2)
    p = std::max(p, std::abs(static_cast<double>(s.samples[i])));
  return p;
}

TEST(SoundDecoding, StereoAtTheOutputRateKeepingLengthAndLevel) {
  const struct {
    int channels;
    int rate;
    int frames;
    int outputRate;
    // Frames scaled by outputRate / rate: 5000 * 44100 / 22050 = 10000, and 4800 * 44100 / 48000 =
    // 4410.
    std::size_t expectedFrames;
  } cases[] = {
      {2, 44100, 11025, 44100, 11025},  // as it is
      {1, 22050, 5000, 44100, 10000},   // mono to both sides, twice the rate
      {2, 48000, 4800, 44100, 4410},    // down to the device rate
  };
  for (const auto& c : cases) {
    const auto ogg = encodeTone(c.channels, c.rate, c.frames, 441.0, 0.5);
    ASSERT_FALSE(ogg.empty());
    const auto sound = decodeOggMemory(ogg.data(), ogg.size(), c.outputRate);
    ASSERT_NE(sound, nullptr) << c.channels << " " << c.rate;
    EXPECT_EQ(sound->rate, c.outputRate);
    // Two frames of slack leave room for rounding at the end of a resampled sound.
    EXPECT_NEAR(static_cast<double>(sound->frames()), static_cast<double>(c.expectedFrames), 2.0);
    // Half of full scale on both sides, within the codec's error.
    EXPECT_NEAR(peak(*sound, 0), 0.5 * 32767, 0.06 * 32767);
    EXPECT_NEAR(peak(*sound, 1), 0.5 * 32767, 0.06 * 32767);
  }
}

TEST(SoundDecoding, BrokenFilesLeaveTheIdEmpty) {
  const auto good = encodeTone(2, 44100, 4410, 300.0, 0.3);
  const dedaru::testing::TempFolder scratch("dedaru_sound_test");
  const std::filesystem::path& folder = scratch.path();
  auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (folder / name).string();
  };
  // Keeps only the first twentieth of the bytes.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 20));
  std::vector<std::uint8_t> garbage(4000);
  // The product is taken before the shift and the cast keeps its low eight bits, so every run gets
  // the same bytes: index 0 gives 0, index 1 gives 187.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  std::vector<std::uint8_t> corruptBody = good;
  // The first third stays intact and every seventh byte after it is changed, as XOR with a nonzero
  // value always alters a byte.
  for (std::size_t i = good.size() / 3; i < good.size(); i += 7) corruptBody[i] ^= 0x5A;

  HeadlessPlatform p;
  EXPECT_TRUE(p.loadSound(1, write("good.ogg", good)));
  EXPECT_TRUE(p.soundLoaded(1));
  EXPECT_FALSE(p.loadSound(2, write("garbage.ogg", garbage)));
  EXPECT_FALSE(p.loadSound(3, write("empty.ogg", {})));
  EXPECT_FALSE(p.loadSound(4, write("truncated.ogg", truncated)));
  EXPECT_FALSE(p.loadSound(5, (folder / "missing.ogg").string()));
  // A failed load must leave its id reported as not loaded, whichever way the file was bad.
  for (int id : {2, 3, 4, 5}) EXPECT_FALSE(p.soundLoaded(id)) << id;
  // A broken file over a loaded id releases what the id held.
  EXPECT_FALSE(p.loadSound(1, (folder / "garbage.ogg").string()));
  EXPECT_FALSE(p.soundLoaded(1));
  // Damage inside the audio data: decoded or refused, never a crash.
  p.loadSound(6, write("corrupt.ogg", corruptBody));
}
#else
// Without the encoder no test input can be made; this stand-alone skip keeps the gap visible in
// the test report.
TEST(SoundDecoding, NeedsLibvorbisenc) { GTEST_SKIP() << "libvorbisenc not found: Ogg files cannot be made"; }
#endif

// Each frame's value tells its position, and the right side is the left negated, so a wrong offset
// or swapped sides shows up in the output. start + frames has to stay within 16 bits.
std::shared_ptr<const SoundData> ramp(int frames, int start) {
  auto s = std::make_shared<SoundData>();
  for (int i = 0; i < frames; ++i) {
    s->samples.push_back(static_cast<std::int16_t>(start + i));
    s->samples.push_back(static_cast<std::int16_t>(-(start + i)));
  }
  return s;
}

// Each call moves the mixer's voices on by `frames`, so tests also call it only to advance time
// and drop the result. The buffer holds two samples per frame.
std::vector<std::int16_t> mixFrames(SoundMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(SoundMixer, ALoopWrapsWithoutAGap) {
  SoundMixer mixer;
  mixer.setSound(5, ramp(10, 1));
  mixer.play(5, kSoundLoop);
  const auto out = mixFrames(mixer, 25);
  // The ten-frame ramp runs 1 to 10: frame 9 gives 10, frame 10 gives 1 again, and the last frame,
  // 24, gives 5.
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(out[static_cast<std::size_t>(i) * 2], 1 + i % 10) << i;
    EXPECT_EQ(out[static_cast<std::size_t>(i) * 2 + 1], -(1 + i % 10)) << i;
  }
  // Across buffers too.
  EXPECT_EQ(mixFrames(mixer, 1)[0], 1 + 25 % 10);
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(SoundMixer, PlayingAgainRestartsUnlessItMayOverlap) {
  SoundMixer mixer;
  mixer.setSound(1, ramp(8, 100));
  mixer.play(1, 0);
  // Moves the voice on to frame 3, so that a voice which was not restarted would give 103 below
  // instead of 100.
  mixFrames(mixer, 3);
  mixer.play(1, 0);  // restarts from the beginning
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_EQ(mixFrames(mixer, 1)[0], 100);

  mixer.play(1, kSoundOverlap);  // a second voice, the first goes on
  EXPECT_EQ(mixer.voiceCount(), 2);
  // The first voice has already given its frame 0, so it adds 101 while the new one adds 100.
  EXPECT_EQ(mixFrames(mixer, 1)[0], 101 + 100);
  // Of eight frames the voices have six and seven left, so 20 frames outlast both.
  mixFrames(mixer, 20);  // both end
  EXPECT_EQ(mixer.voiceCount(), 0);
  EXPECT_EQ(mixFrames(mixer, 2), std::vector<std::int16_t>(4, 0));

  mixer.play(7, 0);  // an empty id plays nothing
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(SoundMixer, LoudVoicesClipAndVoicesAreBounded) {
  SoundMixer mixer;
  auto loud = std::make_shared<SoundData>();
  // A single frame. Two voices sum to 60000 and -60000, which must stop at the 16-bit limits and
  // not wrap round; looping keeps both voices alive past that one frame.
  loud->samples = {30000, -30000};
  mixer.setSound(1, loud);
  mixer.play(1, kSoundOverlap | kSoundLoop);
  mixer.play(1, kSoundOverlap | kSoundLoop);
  const auto out = mixFrames(mixer, 1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  // Far more requests than the bound matter here; which voices give way is left open.
  for (int i = 0; i < 100; ++i) mixer.play(1, kSoundOverlap);
  EXPECT_LE(mixer.voiceCount(), static_cast<int>(SoundMixer::kMaxVoices));
  mixer.setSound(1, nullptr);  // its voices stop with it
  EXPECT_EQ(mixer.voiceCount(), 0);
}

#ifdef DEDARU_HAVE_VORBISENC
// The mixer's output of `frames` frames of a sound played once.
std::vector<std::int16_t> playOnce(SoundMixer& mixer, int id, int frames, int flags = 0) {
  mixer.play(id, flags);
  return mixFrames(mixer, frames);
}

TEST(SoundStreaming, PlaysWhatTheWholeDecodingHolds) {
  const struct {
    int channels, rate, frames, outputRate;
  } cases[] = {
      {2, 44100, 30000, 44100},  // as it is, across many blocks
      {1, 22050, 9000, 44100},   // mono to both sides, twice the rate
      {2, 48000, 12000, 44100},  // down to the device rate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channels << " channels at " << c.rate);
    const auto ogg =
        std::make_shared<const std::vector<std::uint8_t>>(encodeTone(c.channels, c.rate, c.frames, 441.0, 0.5));
    const auto whole = decodeOggMemory(ogg->data(), ogg->size(), c.outputRate);
    ASSERT_NE(whole, nullptr);
    EXPECT_NEAR(oggSeconds(ogg->data(), ogg->size()), static_cast<double>(c.frames) / c.rate, 0.01);
    SoundMixer decoded, streamed;
    decoded.setSound(1, whole);
    streamed.setStreamed(1, ogg, c.outputRate);
    // The extra 500 frames also let the streamed voice run out, which the voice count at the end
    // of the loop relies on.
    const int frames = static_cast<int>(whole->frames()) + 500;  // past the end: silence in both
    const auto a = playOnce(decoded, 1, frames), b = playOnce(streamed, 1, frames);
    // The same samples but for the rounding of the resampling position, and
    // an end that may come a frame sooner or later.
    auto sounding = [](const std::vector<std::int16_t>& v) {
      // Finds where the sound ends by dropping trailing zero samples, then turns samples into
      // frames; an odd count such as 7 gives 3.
      std::size_t end = v.size();
      while (end > 0 && v[end - 1] == 0) --end;
      return end / 2;
    };
    EXPECT_NEAR(static_cast<double>(sounding(b)), static_cast<double>(sounding(a)), 2.0);
    int worst = 0;
    // Stops four samples, that is two frames, before the shorter end, because the ends themselves
    // may differ.
    for (std::size_t i = 0; i + 4 < std::min(sounding(a), sounding(b)) * 2; ++i)
      worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, c.rate == c.outputRate ? 0 : 2);  // at the same rate, sample for sample
    EXPECT_EQ(streamed.voiceCount(), 0);
  }
}

TEST(SoundStreaming, LoopsRestartsAndRefusesBrokenStreams) {
  const auto ogg = std::make_shared<const std::vector<std::uint8_t>>(encodeTone(2, 44100, 3000, 300.0, 0.4));
  const auto whole = decodeOggMemory(ogg->data(), ogg->size(), 44100);
  ASSERT_NE(whole, nullptr);
  const std::size_t length = whole->frames();
  SoundMixer mixer;
  mixer.setStreamed(5, ogg, 44100);
  mixer.play(5, kSoundLoop);
  // Three times round, in buffers that do not divide the length.
  std::vector<std::int16_t> out;
  while (out.size() < 3 * length * 2) {
    const auto part = mixFrames(mixer, 1000);
    out.insert(out.end(), part.begin(), part.end());
  }
  // The index wraps at length * 2 samples, a whole number of frames, so left is still compared
  // with left after each round.
  for (std::size_t i = 0; i < 3 * length * 2; ++i)
    ASSERT_LE(std::abs(out[i] - whole->samples[i % (length * 2)]), 2) << "sample " << i;
  EXPECT_EQ(mixer.voiceCount(), 1);
  // Playing again starts it over.
  mixer.play(5, kSoundLoop);
  const auto again = mixFrames(mixer, 10);
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_LE(std::abs(again[i] - whole->samples[i]), 2);

  std::vector<std::uint8_t> garbage(3000, 0x4F);
  EXPECT_EQ(OggStream::open(std::make_shared<const std::vector<std::uint8_t>>(garbage), 44100), nullptr);
  // A negative length is the answer for data that cannot be read as Ogg Vorbis.
  EXPECT_LT(oggSeconds(garbage.data(), garbage.size()), 0);
  mixer.setStreamed(6, std::make_shared<const std::vector<std::uint8_t>>(garbage), 44100);
  mixer.play(6, kSoundLoop);  // nothing plays, nothing hangs
  // The one voice is id 5, still looping; id 6 added none.
  EXPECT_EQ(mixer.voiceCount(), 1);
  // Damage inside the audio data ends the playing, even a looping one.
  std::vector<std::uint8_t> cut(ogg->begin(), ogg->begin() + static_cast<std::ptrdiff_t>(ogg->size() * 2 / 3));
  SoundMixer other;
  other.setStreamed(1, std::make_shared<const std::vector<std::uint8_t>>(cut), 44100);
  other.play(1, 0);
  // 10000 frames are more than three times the full tone, so a voice still counted afterwards
  // would be stuck.
  for (int i = 0; i < 10; ++i) mixFrames(other, 1000);
  EXPECT_EQ(other.voiceCount(), 0);
}

TEST(SoundLoader, LongSoundsStreamShortOnesAreReadyAtTheirFirstPlaying) {
  const auto tone = encodeTone(2, 44100, 8820, 300.0, 0.3);  // 0.2 s
  const dedaru::testing::TempFolder scratch("dedaru_sound_loader_test");
  const std::filesystem::path& folder = scratch.path();
  std::ofstream((folder / "tone.ogg"), std::ios::binary)
      .write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size()));
  std::ofstream(folder / "garbage.ogg") << "not a sound";
  const auto whole = decodeOggMemory(tone.data(), tone.size(), 44100);
  ASSERT_NE(whole, nullptr);
  // The tone lies between the two thresholds: 0.2 s is above 0.1, so it is streamed, and below 10,
  // so it is decoded whole. Both ways must give the same results.
  for (double streamAbove : {0.1, 10.0}) {
    SCOPED_TRACE(streamAbove < 1 ? "streamed" : "decoded in the background");
    // Declared before the loader, which takes it by reference, so the mixer is destroyed after it.
    SoundMixer mixer;
    SoundLoader loader(mixer, streamAbove);
    EXPECT_TRUE(loader.load(1, (folder / "tone.ogg").string(), 44100));
    // Bad files are refused by load itself in both modes, not found out later when played.
    EXPECT_FALSE(loader.load(2, (folder / "garbage.ogg").string(), 44100));
    EXPECT_FALSE(loader.load(3, (folder / "missing.ogg").string(), 44100));
    EXPECT_FALSE(loader.load(4, folder.string(), 44100));  // a folder
    loader.play(1, 0);                                     // played at once after loading: heard from its first frame
    loader.play(2, 0);
    loader.play(3, 0);
    // Only id 1 has a voice; playing the two refused ids adds nothing.
    EXPECT_EQ(mixer.voiceCount(), 1);
    const auto out = mixFrames(mixer, 100);
    // Checked from sample 0, so silence or a late start while the sound is being prepared would
    // fail here.
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_LE(std::abs(out[i] - whole->samples[i]), 2);
  }
}
#endif

}  // namespace
}  // namespace dedaru
