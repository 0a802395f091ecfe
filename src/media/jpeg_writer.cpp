/*
 * Compresses a cDIBSection to a JPEG image in memory with TurboJPEG and writes it through
 * File_ReplaceContents. The compressor and the output buffer are held by unique_ptr owners, so
 * every return releases them. Failures come back as text with a fixed prefix.
 */
#include "media/jpeg_writer.h"

#include <memory>
#include <span>

#include "media/file_replace.h"
#include "media/turbojpeg_handles.h"

namespace matgo {

namespace {

JpegSaveResult failedSave(std::string cause) {
    return {false, "Failed to save to JPG " + cause};
}

}  // namespace

JpegSaveResult Jpeg_SaveDib(const cDIBSection& dib, const std::string& fileName, int quality) {
    const TurboJpegHandle compressor(tjInitCompress());
    if (!compressor) {
        // With no handle, the error text is asked of the library with nullptr.
        return {false,
                std::string("Failed to initialise the JPEG library: ") + tjGetErrorStr2(nullptr)};
    }
    // A null buffer with size 0 lets tjCompress2 allocate the output itself and report its length
    // in size.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // The rows are handed over as they lie, bottom row first with their padding.
    const int status =
        tjCompress2(compressor.get(), dib.DIBSectionBitsPtr(), dib.Width(), dib.BytesPerScanLine(),
                    dib.Height(), TJPF_BGR, &output, &size, TJSAMP_420, quality, TJFLAG_BOTTOMUP);
    // Taken into an owner before the status is checked, so the buffer is freed on failure as well.
    const TurboJpegBuffer jpeg(output);
    if (status != 0) {
        return failedSave(tjGetErrorStr2(compressor.get()));
    }
    // The span views the compressed bytes; the file gets exactly size bytes.
    const std::string error = File_ReplaceContents(fileName, std::span(jpeg.get(), size));
    if (!error.empty()) {
        return failedSave(error);
    }
    return {true, {}};
}

}  // namespace matgo
