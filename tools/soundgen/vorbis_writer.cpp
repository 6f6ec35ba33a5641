/*
 * Encodes float samples to an Ogg Vorbis file in one pass. Samples go in blocks through the Vorbis
 * analysis, come out as packets, are gathered into Ogg pages and are written as each page
 * completes. A failed write clears a flag that stops further writes, while encoding still runs to
 * its end so that the cleanup is shared.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace dedaru::soundgen {
namespace {

bool writePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
             static_cast<std::size_t>(page.body_len);
}

}  // namespace

// The length comes from left alone, so a non-empty right must hold at least as many samples.
bool writeOggVorbis(const std::string& path, const Samples& left, const Samples& right, int serial, float quality) {
  const int channels = right.empty() ? 1 : 2;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, kSampleRate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "dedaru-soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  bool ok = true;
  ogg_packet header, headerComments, headerCodebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComments, &headerCodebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComments);
  ogg_stream_packetin(&os, &headerCodebooks);
  // Flushing forces the three headers out onto pages of their own, so the audio starts on a fresh
  // page as the format requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(f, page);

  const std::size_t total = left.size();
  const std::size_t chunk = 4096;
  std::size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 10000 samples go in as 4096, 4096 and 1808; the next pass gets n = 0, which marks the end
    // and makes the encoder release its last blocks.
    std::size_t n = total - pos < chunk ? total - pos : chunk;
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) {
        buffer[0][i] = left[pos + i];
        if (channels == 2) buffer[1][i] = right[pos + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) {
          ok = ok && writePage(f, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }

  // The block and DSP state go before vi, which the DSP state points to.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Closing flushes buffered bytes, so a full disk may show only here.
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace dedaru::soundgen
