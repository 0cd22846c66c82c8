#include "textures/jpeg_codec.h"

// libjpeg reports errors by calling back; the callbacks here jump back to the
// function that started the work, which then releases the codec. The work
// itself happens in functions whose frames hold no C++ objects, so the jump
// skips no destructor.

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>

namespace tarkel {

namespace {

struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr codec) {
  auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
  (*codec->err->format_message)(codec, errors->Message);
  std::longjmp(errors->Jump, 1);
}

// Warnings (level -1) mean corrupt data that libjpeg would paper over with
// grey; a texture like that is damaged, so they end the decoding too.
void OnMessage(j_common_ptr codec, int level) {
  if (level < 0) JumpBack(codec);
}

void InstallErrorManager(jpeg_error_mgr*& slot, ErrorManager& errors) {
  slot = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = JumpBack;
  errors.Base.emit_message = OnMessage;
  errors.Message[0] = '\0';
}

// A progressive stream may announce thousands of tiny scans, each a pass
// over the whole picture; real textures have at most a dozen.
constexpr int kMaxScans = 100;

void LimitScans(j_common_ptr codec) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(codec);
  if (decompress->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(codec->err);
    std::snprintf(errors->Message, sizeof errors->Message, "more than %d scans", kMaxScans);
    std::longjmp(errors->Jump, 1);
  }
}

struct DecodeJob {
  jpeg_decompress_struct Codec;
  ErrorManager Errors;
  jpeg_progress_mgr Progress;
  const unsigned char* Stream;
  unsigned long StreamSize;
  JDIMENSION Width;
  JDIMENSION Height;
  uint8_t* Out;
  int Components;  // what the stream holds, when it is not four channels
  JDIMENSION FoundWidth;
  JDIMENSION FoundHeight;
};

enum class DecodeStatus { Decoded, Failed, WrongChannels, WrongSize };

DecodeStatus RunDecode(DecodeJob* job) {
  jpeg_decompress_struct* codec = &job->Codec;
  InstallErrorManager(codec->err, job->Errors);
  if (setjmp(job->Errors.Jump)) {
    jpeg_destroy_decompress(codec);
    return DecodeStatus::Failed;
  }
  jpeg_create_decompress(codec);
  job->Progress.progress_monitor = LimitScans;
  codec->progress = &job->Progress;
  jpeg_mem_src(codec, job->Stream, job->StreamSize);
  if (jpeg_read_header(codec, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(job->Errors.Message, sizeof job->Errors.Message, "the stream holds no image");
    jpeg_destroy_decompress(codec);
    return DecodeStatus::Failed;
  }
  job->Components = codec->num_components;
  job->FoundWidth = codec->image_width;
  job->FoundHeight = codec->image_height;
  DecodeStatus status = DecodeStatus::Decoded;
  if (codec->num_components != 4) status = DecodeStatus::WrongChannels;
  if (codec->image_width != job->Width || codec->image_height != job->Height) {
    status = DecodeStatus::WrongSize;
  }
  if (status != DecodeStatus::Decoded) {
    jpeg_destroy_decompress(codec);
    return status;
  }
  // A stream marked as YCCK is turned back into its four stored channels;
  // plain four-channel streams pass through untouched.
  codec->out_color_space = JCS_CMYK;
  jpeg_start_decompress(codec);
  const std::size_t rowBytes = static_cast<std::size_t>(job->Width) * 4;
  while (codec->output_scanline < codec->output_height) {
    JSAMPROW row = job->Out + codec->output_scanline * rowBytes;
    jpeg_read_scanlines(codec, &row, 1);
  }
  jpeg_finish_decompress(codec);
  jpeg_destroy_decompress(codec);
  return DecodeStatus::Decoded;
}

struct EncodeJob {
  jpeg_compress_struct Codec;
  ErrorManager Errors;
  const uint8_t* Pixels;
  JDIMENSION Width;
  JDIMENSION Height;
  int Quality;
  unsigned char* Buffer;  // allocated by libjpeg's memory target; freed by the caller
  unsigned long BufferSize;
};

bool RunEncode(EncodeJob* job) {
  jpeg_compress_struct* codec = &job->Codec;
  InstallErrorManager(codec->err, job->Errors);
  if (setjmp(job->Errors.Jump)) {
    jpeg_destroy_compress(codec);
    return false;
  }
  jpeg_create_compress(codec);
  jpeg_mem_dest(codec, &job->Buffer, &job->BufferSize);
  codec->image_width = job->Width;
  codec->image_height = job->Height;
  codec->input_components = 4;
  codec->in_color_space = JCS_CMYK;
  jpeg_set_defaults(codec);
  jpeg_set_colorspace(codec, JCS_CMYK);  // no transform, every channel at full resolution
  // No JFIF or Adobe marker: readers that see an Adobe marker on a
  // four-channel stream invert it, and the game reads the channels raw.
  codec->write_JFIF_header = FALSE;
  codec->write_Adobe_marker = FALSE;
  jpeg_set_quality(codec, job->Quality, TRUE);
  jpeg_start_compress(codec, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(job->Width) * 4;
  while (codec->next_scanline < codec->image_height) {
    // libjpeg takes rows as non-const pointers but only reads them.
    JSAMPROW row = const_cast<uint8_t*>(job->Pixels) + codec->next_scanline * rowBytes;
    jpeg_write_scanlines(codec, &row, 1);
  }
  jpeg_finish_compress(codec);
  jpeg_destroy_compress(codec);
  return true;
}

}  // namespace

std::optional<std::string> DecodeFourChannelJpeg(std::string_view stream, int32_t width,
                                                 int32_t height, uint8_t* out) {
  if (stream.empty()) return "the JPEG stream is empty";
  if (width <= 0 || height <= 0) return "the image has no pixels";
  DecodeJob job{};
  job.Stream = reinterpret_cast<const unsigned char*>(stream.data());
  job.StreamSize = stream.size();
  job.Width = static_cast<JDIMENSION>(width);
  job.Height = static_cast<JDIMENSION>(height);
  job.Out = out;
  switch (RunDecode(&job)) {
    case DecodeStatus::Decoded:
      return std::nullopt;
    case DecodeStatus::Failed:
      return std::string("JPEG data: ") + job.Errors.Message;
    case DecodeStatus::WrongChannels:
      return "the JPEG stream holds " + std::to_string(job.Components) + " channels instead of 4";
    case DecodeStatus::WrongSize:
      return "the JPEG stream is " + std::to_string(job.FoundWidth) + "x" +
             std::to_string(job.FoundHeight) + ", the header says " + std::to_string(width) + "x" +
             std::to_string(height);
  }
  return "JPEG data: unknown failure";
}

std::optional<std::string> EncodeFourChannelJpeg(const uint8_t* pixels, int32_t width,
                                                 int32_t height, int quality, std::string& out) {
  if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
    return "a JPEG image cannot be " + std::to_string(width) + "x" + std::to_string(height);
  }
  EncodeJob job{};
  job.Pixels = pixels;
  job.Width = static_cast<JDIMENSION>(width);
  job.Height = static_cast<JDIMENSION>(height);
  job.Quality = quality;
  const bool encoded = RunEncode(&job);
  if (encoded) out.assign(reinterpret_cast<const char*>(job.Buffer), job.BufferSize);
  std::free(job.Buffer);
  if (!encoded) return std::string("JPEG encoder: ") + job.Errors.Message;
  return std::nullopt;
}

}  // namespace tarkel
