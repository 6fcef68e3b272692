#include "engine/media/VideoDecoder.h"

#include <mutex>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/std.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Engine {
namespace {

/// The containers a video creative may come in; the demuxer refuses any other.
constexpr const char* AllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2";

/// The library's own log stays quiet: every failure reaches the caller as an error that names
/// the file.
void QuietLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct VideoDecoder::State {
  std::string name;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int width = 0;
  int height = 0;
  bool drained = false;  // the demuxer has no more packets and the decoder was told so

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  [[noreturn]] void Fail(std::string_view what, int code) const {
    throw std::runtime_error(fmt::format("{}: {} ({})", name, what, AvError(code)));
  }

  VideoFrame Convert() {
    scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                  static_cast<AVPixelFormat>(frame->format), width, height,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) throw std::runtime_error(fmt::format("{}: cannot convert its pictures", name));
    VideoFrame out;
    out.image.width = width;
    out.image.height = height;
    out.image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* planes[4] = {out.image.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    const std::int64_t pts =
        frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
    const AVRational base = format->streams[stream]->time_base;
    const std::int64_t start = format->streams[stream]->start_time;
    out.seconds = static_cast<double>(pts - (start != AV_NOPTS_VALUE ? start : 0)) * av_q2d(base);
    if (out.seconds < 0) out.seconds = 0;
    return out;
  }
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file, int width, int height)
    : state(std::make_unique<State>()) {
  QuietLibraryLog();
  State& s = *state;
  s.name = file.string();
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
  // Opened through the file protocol by name, so a path that looks like a URL stays a path.
  const std::string url = "file:" + s.name;
  int code = avformat_open_input(&s.format, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (code < 0) s.Fail("cannot open the video", code);
  if ((code = avformat_find_stream_info(s.format, nullptr)) < 0)
    s.Fail("cannot read the video's streams", code);
  const AVCodec* decoder = nullptr;
  s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s.stream < 0 || !decoder) s.Fail("has no video stream", s.stream);
  s.codec = avcodec_alloc_context3(decoder);
  if (!s.codec) throw std::runtime_error(fmt::format("{}: out of memory", s.name));
  if ((code = avcodec_parameters_to_context(s.codec, s.format->streams[s.stream]->codecpar)) < 0)
    s.Fail("cannot read the video's codec", code);
  if ((code = avcodec_open2(s.codec, decoder, nullptr)) < 0)
    s.Fail("cannot open the video's codec", code);
  if (s.codec->width <= 0 || s.codec->height <= 0 || s.codec->width > ImageLimits::MaxSide ||
      s.codec->height > ImageLimits::MaxSide)
    throw std::runtime_error(fmt::format("{}: video of {}x{} is not a size the engine shows",
                                         s.name, s.codec->width, s.codec->height));
  s.width = width > 0 ? width : s.codec->width;
  s.height = height > 0 ? height : s.codec->height;
  if (s.width > ImageLimits::MaxSide || s.height > ImageLimits::MaxSide)
    throw std::runtime_error(
        fmt::format("{}: output of {}x{} is too large", s.name, s.width, s.height));
  s.packet = av_packet_alloc();
  s.frame = av_frame_alloc();
  if (!s.packet || !s.frame) throw std::runtime_error(fmt::format("{}: out of memory", s.name));
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const { return state->width; }
int VideoDecoder::Height() const { return state->height; }

double VideoDecoder::Duration() const {
  return state->format->duration > 0 ? static_cast<double>(state->format->duration) / AV_TIME_BASE
                                     : 0;
}

std::optional<VideoFrame> VideoDecoder::Next() {
  State& s = *state;
  for (;;) {
    const int received = avcodec_receive_frame(s.codec, s.frame);
    if (received == 0) {
      VideoFrame out = s.Convert();
      av_frame_unref(s.frame);
      return out;
    }
    if (received == AVERROR_EOF) return std::nullopt;
    if (received != AVERROR(EAGAIN)) s.Fail("the video is damaged", received);
    if (s.drained) return std::nullopt;
    const int read = av_read_frame(s.format, s.packet);
    if (read == AVERROR_EOF) {
      avcodec_send_packet(s.codec, nullptr);
      s.drained = true;
      continue;
    }
    if (read < 0) s.Fail("cannot read the video", read);
    if (s.packet->stream_index == s.stream) {
      const int sent = avcodec_send_packet(s.codec, s.packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        av_packet_unref(s.packet);
        s.Fail("the video is damaged", sent);
      }
    }
    av_packet_unref(s.packet);
  }
}

void VideoDecoder::Rewind() {
  State& s = *state;
  const int code = av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD);
  if (code < 0) s.Fail("cannot go back to the start", code);
  avcodec_flush_buffers(s.codec);
  s.drained = false;
}

}  // namespace Engine
