#include "engine/media/VideoDecoder.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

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

#if defined(__SANITIZE_ADDRESS__)
// Memory the libraries keep for good, which the leak checker finds no pointer to: the SRT library
// the demuxer brings makes an object of its own when it is opened at run time, and libsndfile
// keeps its Vorbis state when it gives up on a damaged Ogg file. Neither is ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libsrt-gnutls\nleak:vorbis_info_init\n";
}
#endif

namespace Engine {
namespace {

/// The containers a video creative may come in; the demuxer refuses any other.
constexpr const char* AllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2";

/// The video libraries, opened on the first video and kept open. They and the codecs they bring
/// come to some 15 MB resident, and most sessions never show a video, so the program does not
/// link them: each is opened by the name of the major version its headers describe, and a
/// missing one makes every video fail to open, with the reason.
struct Library {
  decltype(&::av_log_set_level) av_log_set_level;
  decltype(&::av_strerror) av_strerror;
  decltype(&::av_dict_set) av_dict_set;
  decltype(&::av_dict_free) av_dict_free;
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_free) av_frame_free;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_packet_unref) av_packet_unref;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::avformat_find_stream_info) avformat_find_stream_info;
  decltype(&::av_find_best_stream) av_find_best_stream;
  decltype(&::av_read_frame) av_read_frame;
  decltype(&::av_seek_frame) av_seek_frame;
  decltype(&::sws_getCachedContext) sws_getCachedContext;
  decltype(&::sws_scale) sws_scale;
  decltype(&::sws_freeContext) sws_freeContext;
  std::string error;  // why the libraries could not be opened; empty when they were
};

/// Opens `name.so.MAJOR`; null with `error` set when it cannot be.
void* Open(const char* name, int major, std::string& error) {
  const std::string file = fmt::format("{}.so.{}", name, major);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle && error.empty()) error = dlerror();
  return handle;
}

template <typename Function>
void Bind(void* handle, const char* symbol, Function& function, std::string& error) {
  function = handle ? reinterpret_cast<Function>(dlsym(handle, symbol)) : nullptr;
  if (handle && !function && error.empty()) error = fmt::format("{} is missing", symbol);
}

const Library& Video() {
  static const Library library = [] {
    Library lib;
    std::string& error = lib.error;
    void* util = Open("libavutil", LIBAVUTIL_VERSION_MAJOR, error);
    void* codec = Open("libavcodec", LIBAVCODEC_VERSION_MAJOR, error);
    void* format = Open("libavformat", LIBAVFORMAT_VERSION_MAJOR, error);
    void* scale = Open("libswscale", LIBSWSCALE_VERSION_MAJOR, error);
#define SIMMERAK_BIND(handle, name) Bind(handle, #name, lib.name, error)
    SIMMERAK_BIND(util, av_log_set_level);
    SIMMERAK_BIND(util, av_strerror);
    SIMMERAK_BIND(util, av_dict_set);
    SIMMERAK_BIND(util, av_dict_free);
    SIMMERAK_BIND(util, av_frame_alloc);
    SIMMERAK_BIND(util, av_frame_free);
    SIMMERAK_BIND(util, av_frame_unref);
    SIMMERAK_BIND(codec, av_packet_alloc);
    SIMMERAK_BIND(codec, av_packet_free);
    SIMMERAK_BIND(codec, av_packet_unref);
    SIMMERAK_BIND(codec, avcodec_alloc_context3);
    SIMMERAK_BIND(codec, avcodec_free_context);
    SIMMERAK_BIND(codec, avcodec_parameters_to_context);
    SIMMERAK_BIND(codec, avcodec_open2);
    SIMMERAK_BIND(codec, avcodec_send_packet);
    SIMMERAK_BIND(codec, avcodec_receive_frame);
    SIMMERAK_BIND(codec, avcodec_flush_buffers);
    SIMMERAK_BIND(format, avformat_open_input);
    SIMMERAK_BIND(format, avformat_close_input);
    SIMMERAK_BIND(format, avformat_find_stream_info);
    SIMMERAK_BIND(format, av_find_best_stream);
    SIMMERAK_BIND(format, av_read_frame);
    SIMMERAK_BIND(format, av_seek_frame);
    SIMMERAK_BIND(scale, sws_getCachedContext);
    SIMMERAK_BIND(scale, sws_scale);
    SIMMERAK_BIND(scale, sws_freeContext);
#undef SIMMERAK_BIND
    // The library's own log stays quiet: every failure reaches the caller as an error that
    // names the file.
    if (error.empty()) lib.av_log_set_level(AV_LOG_QUIET);
    return lib;
  }();
  return library;
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Video().av_strerror(code, text, sizeof text);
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
    if (!Video().error.empty()) return;  // nothing was made
    Video().sws_freeContext(scaler);
    Video().av_frame_free(&frame);
    Video().av_packet_free(&packet);
    Video().avcodec_free_context(&codec);
    Video().avformat_close_input(&format);
  }

  [[noreturn]] void Fail(std::string_view what, int code) const {
    throw std::runtime_error(fmt::format("{}: {} ({})", name, what, AvError(code)));
  }

  VideoFrame Convert() {
    scaler = Video().sws_getCachedContext(scaler, frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format), width, height,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) throw std::runtime_error(fmt::format("{}: cannot convert its pictures", name));
    VideoFrame out;
    out.image.width = width;
    out.image.height = height;
    out.image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* planes[4] = {out.image.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    Video().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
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
  State& s = *state;
  s.name = file.string();
  if (!Video().error.empty())
    throw std::runtime_error(
        fmt::format("{}: video decoding is not available ({})", s.name, Video().error));
  AVDictionary* options = nullptr;
  Video().av_dict_set(&options, "protocol_whitelist", "file", 0);
  Video().av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
  // Opened through the file protocol by name, so a path that looks like a URL stays a path.
  const std::string url = "file:" + s.name;
  int code = Video().avformat_open_input(&s.format, url.c_str(), nullptr, &options);
  Video().av_dict_free(&options);
  if (code < 0) s.Fail("cannot open the video", code);
  if ((code = Video().avformat_find_stream_info(s.format, nullptr)) < 0)
    s.Fail("cannot read the video's streams", code);
  const AVCodec* decoder = nullptr;
  s.stream = Video().av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s.stream < 0 || !decoder) s.Fail("has no video stream", s.stream);
  s.codec = Video().avcodec_alloc_context3(decoder);
  if (!s.codec) throw std::runtime_error(fmt::format("{}: out of memory", s.name));
  if ((code = Video().avcodec_parameters_to_context(s.codec,
                                                    s.format->streams[s.stream]->codecpar)) < 0)
    s.Fail("cannot read the video's codec", code);
  if ((code = Video().avcodec_open2(s.codec, decoder, nullptr)) < 0)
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
  s.packet = Video().av_packet_alloc();
  s.frame = Video().av_frame_alloc();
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
    const int received = Video().avcodec_receive_frame(s.codec, s.frame);
    if (received == 0) {
      VideoFrame out = s.Convert();
      Video().av_frame_unref(s.frame);
      return out;
    }
    if (received == AVERROR_EOF) return std::nullopt;
    if (received != AVERROR(EAGAIN)) s.Fail("the video is damaged", received);
    if (s.drained) return std::nullopt;
    const int read = Video().av_read_frame(s.format, s.packet);
    if (read == AVERROR_EOF) {
      Video().avcodec_send_packet(s.codec, nullptr);
      s.drained = true;
      continue;
    }
    if (read < 0) s.Fail("cannot read the video", read);
    if (s.packet->stream_index == s.stream) {
      const int sent = Video().avcodec_send_packet(s.codec, s.packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        Video().av_packet_unref(s.packet);
        s.Fail("the video is damaged", sent);
      }
    }
    Video().av_packet_unref(s.packet);
  }
}

void VideoDecoder::Rewind() {
  State& s = *state;
  const int code = Video().av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD);
  if (code < 0) s.Fail("cannot go back to the start", code);
  Video().avcodec_flush_buffers(s.codec);
  s.drained = false;
}

}  // namespace Engine
