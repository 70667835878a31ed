// TextureRecord: one image of the renderer's texture list, found by its file name. The
// texture list makes one per readable image at start-up, gives it its pixels before a draw
// shows it, lets them go while no draw shows it, and deletes the texture at shutdown, while
// the renderer's context is current.
#pragma once

#include "graphics/DecodedImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct TextureRecord {
    TextureRecord(unsigned int texture, std::string fileName, int pixelsWide, int pixelsHigh);
    ~TextureRecord();
    TextureRecord(TextureRecord&& other) noexcept;
    TextureRecord& operator=(TextureRecord&& other) noexcept;
    TextureRecord(const TextureRecord&) = delete;
    TextureRecord& operator=(const TextureRecord&) = delete;

    unsigned int view = 0;      // the OpenGL texture, owned
    std::string name;           // file name with extension, without the folder
    bool usePixelShader = true; // drawn with the tinting pixel shader; false: the fallback one
    int width = 0;              // in pixels
    int height = 0;
    // Until set the texture holds only its full-size level, which is all a texture drawn at
    // or above its own size ever samples; the texture list builds the smaller levels before
    // the first draw that shrinks it.
    bool hasMipmaps = false;
    // An image of one colour is drawn shrunk without waiting for its smaller levels: they are
    // all that colour, so the full-size level alone gives the same pixels.
    bool oneColour = false;
    // Which texels can be seen (Render::AlphaCover), from the decoded image.
    Render::AlphaCover cover;
    // The decoded image until the texture takes it at a draw (TextureList::Upload); empty
    // from then on, and after the pixels were let go.
    Render::DecodedImage pendingPixels;
    // Whether the texture holds the image's pixels.
    bool uploaded = false;
    // The image file's bytes, from which the pixels are decoded again once they were let go.
    std::vector<char> file;
    // The texture list's count of presented frames at the last draw of the image.
    std::uint64_t lastDrawnFrame = 0;
};
