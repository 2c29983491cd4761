/*
 * Takes uploaded pictures into the uploads table and deletes them again by address. An upload
 * passes from the cheapest check to the dearest: size, then the first bytes, which pick the
 * format, then a full decode by that format's library. The decoded pixels are thrown away; they
 * only prove the file sound, and the original bytes are what is stored. Each decoder compares the
 * claimed dimensions with one shared pixel limit before it decodes the picture.
 */
#include "Uploads.h"

#include "Api.h"
#include "Clock.h"
#include "Crypto.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/demux.h>

namespace qb::uploads {

namespace {

enum class ImageFormat { Png, Jpeg, Gif, Webp };

// Extension and content type come from the bytes found in the file, not from what the client
// declared.
struct ImageType {
    const char* extension;
    const char* contentType;
    ImageFormat format;
};

// The largest picture decoded, in pixels: a small file may claim an enormous size.
constexpr std::uint64_t kMaxPixels = 50'000'000;

bool pngDecodes(const std::string& data)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return false;
    // Widened to 64 bits before multiplying, as two 32-bit sides could overflow and slip under the
    // limit. It must precede the buffer below, which takes four bytes a pixel: up to 200 MB at 50
    // million pixels.
    if (static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    // Only the error bit counts, so a PNG that merely draws a warning is still accepted, unlike a
    // JPEG.
    const bool failed = (image.warning_or_error & PNG_IMAGE_ERROR) != 0;
    png_image_free(&image);
    return read && !failed;
}

// libjpeg reports an error by calling error_exit, which must not return; warnings (corrupt or
// missing data) are counted, and a picture with any does not decode.
struct JpegFailure {
    // Must stay the first member: the callbacks get a pointer to this manager and cast it back to
    // the whole JpegFailure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int warnings = 0;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; zero and above are trace messages, which are dropped.
    if (level < 0)
        ++reinterpret_cast<JpegFailure*>(info->err)->warnings;
}

bool jpegDecodes(const std::string& data)
{
    // Zeroed so that the destroy call after a jump is valid even if the failure comes before the
    // decoder is fully created.
    jpeg_decompress_struct info{};
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegErrorExit;
    failure.manager.emit_message = jpegMessage;
    // Nothing with a destructor lives between here and the decoder's end: the jump skips it.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK
        || static_cast<std::uint64_t>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    // Each row overwrites the last in a one-row buffer that belongs to the decoder and is freed
    // with it. If the data ends early the library warns and supplies an end marker, so the loop
    // still finishes and the warning count rejects the file.
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return failure.warnings == 0;
}

struct GifSource {
    const std::string& data;
    std::size_t at = 0;
};

// Gives giflib at most what is left of the data. Near the end it returns fewer bytes than asked,
// which the library takes as a read error, so a cut-off file fails to decode.
int gifRead(GifFileType* gif, GifByteType* out, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), source->data.size() - source->at);
    std::memcpy(out, source->data.data() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

bool gifDecodes(const std::string& data)
{
    GifSource source{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, gifRead, &error);
    if (!gif)
        return false;
    const bool sized = gif->SWidth > 0 && gif->SHeight > 0
        && static_cast<std::uint64_t>(gif->SWidth) * static_cast<std::uint64_t>(gif->SHeight) <= kMaxPixels;
    // The order matters: the screen size is checked before DGifSlurp reads all the images into
    // memory. A GIF without a single image is refused too.
    const bool read = sized && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
    DGifCloseFile(gif, &error);
    return read;
}

bool webpDecodes(const std::string& data)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes, data.size(), &features) != VP8_STATUS_OK
        || static_cast<std::uint64_t>(features.width) * static_cast<std::uint64_t>(features.height) > kMaxPixels)
        return false;
    // A still picture is decoded in one call; an animation needs the frame-by-frame decoder below.
    if (!features.has_animation) {
        int width = 0, height = 0;
        std::uint8_t* pixels = WebPDecodeRGBA(bytes, data.size(), &width, &height);
        WebPFree(pixels);
        return pixels != nullptr;
    }
    const WebPData whole{bytes, data.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&whole, &options);
    if (!decoder)
        return false;
    bool read = true;
    // Every frame is decoded, so damage late in an animation is found as well. The frame buffer
    // belongs to the decoder and is not freed here.
    while (read && WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* frame = nullptr;
        int timestamp = 0;
        read = WebPAnimDecoderGetNext(decoder, &frame, &timestamp) != 0;
    }
    WebPAnimDecoderDelete(decoder);
    return read;
}

// The whole picture decodes: a file that only begins like a picture is none.
bool decodes(const std::string& data, ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png: return pngDecodes(data);
    case ImageFormat::Jpeg: return jpegDecodes(data);
    case ImageFormat::Gif: return gifDecodes(data);
    case ImageFormat::Webp: return webpDecodes(data);
    }
    return false;
}

// The picture formats accepted, told by their first bytes.
std::optional<ImageType> sniff(const std::string& data)
{
    // The length is checked first because compare throws when the offset lies past the end of a
    // short file.
    auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return data.size() >= at + magic.size() && data.compare(at, magic.size(), magic) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n"))
        return ImageType{"png", "image/png", ImageFormat::Png};
    if (starts("\xff\xd8\xff"))
        return ImageType{"jpg", "image/jpeg", ImageFormat::Jpeg};
    if (starts("GIF87a") || starts("GIF89a"))
        return ImageType{"gif", "image/gif", ImageFormat::Gif};
    // Bytes 4 to 7 hold the RIFF chunk size, which varies, so the two tags are compared
    // separately.
    if (starts("RIFF") && starts("WEBP", 8))
        return ImageType{"webp", "image/webp", ImageFormat::Webp};
    return std::nullopt;
}

const std::string kPrefix = "/user-uploads/";

} // namespace

std::string storeImage(Db& db, std::int64_t restaurantId, const std::string& kind,
                       const httplib::MultipartFormData& part, const std::string& field, std::size_t maxBytes)
{
    // Always throws, so the code after a failed check is not reached. The message goes out twice:
    // as the error text and under the field's name.
    auto refuse = [&](const std::string& message) {
        throw ApiError(422, message, Json{{field, Json::array({message})}});
    };
    if (part.content.empty())
        refuse("The " + field + " file is empty.");
    if (part.content.size() > maxBytes)
        refuse("The " + field + " may not be larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB.");
    const auto type = sniff(part.content);
    // The format is read only when sniff found one; the short circuit keeps an empty optional from
    // being dereferenced.
    if (!type || !decodes(part.content, type->format))
        refuse("The " + field + " must be a PNG, JPEG, WEBP or GIF picture.");
    const std::string name = crypto::randomHex(16) + "." + type->extension;
    // The cast makes SQLite store the content as a BLOB, whatever type the string parameter was
    // bound with.
    db.run("INSERT INTO uploads (name, restaurant_id, kind, content_type, size, data, created_at) "
           "VALUES (?, ?, ?, ?, ?, CAST(? AS BLOB), ?)",
           {name, restaurantId, kind, type->contentType, static_cast<std::int64_t>(part.content.size()), part.content,
            clock::now()});
    return kPrefix + kind + "/" + name;
}

void remove(Db& db, const std::string& address)
{
    // Addresses that storeImage did not form, such as an empty one or a link elsewhere, have no
    // row here and are ignored.
    if (address.rfind(kPrefix, 0) != 0)
        return;
    const auto slash = address.rfind('/');
    // The name after the last slash is the key, and the kind is not compared:
    // "/user-uploads/logo/ab.png" deletes the row named "ab.png". An unknown name deletes nothing.
    db.run("DELETE FROM uploads WHERE name = ?", {address.substr(slash + 1)});
}

} // namespace qb::uploads
