/*
 * Gives each record sole ownership of its OpenGL texture: the destructor deletes a nonzero view,
 * and a move hands the name over and leaves 0 behind. A texture is therefore deleted exactly once,
 * however records are moved, as a vector moves them when it grows.
 */
#include "graphics/TextureRecord.h"

#include <epoxy/gl.h>

#include <utility>

TextureRecord::TextureRecord(unsigned int texture, std::string fileName, int pixelsWide, int pixelsHigh)
    : view(texture), name(std::move(fileName)), width(pixelsWide), height(pixelsHigh)
{
}

TextureRecord::~TextureRecord()
{
    // A moved-from record holds 0, so destroying it calls no OpenGL; any other record needs the
    // renderer's context current.
    if (view != 0)
        glDeleteTextures(1, &view);
}

TextureRecord::TextureRecord(TextureRecord&& other) noexcept
    : view(std::exchange(other.view, 0)),
      name(std::move(other.name)),
      usePixelShader(other.usePixelShader),
      width(other.width),
      height(other.height),
      hasMipmaps(other.hasMipmaps),
      oneColour(other.oneColour),
      cover(other.cover),
      pendingPixels(std::move(other.pendingPixels)),
      uploaded(other.uploaded),
      file(std::move(other.file)),
      lastDrawnFrame(other.lastDrawnFrame)
{
}

TextureRecord& TextureRecord::operator=(TextureRecord&& other) noexcept
{
    // On a self-move, skipping this check would delete the record's own texture and keep the
    // deleted name.
    if (this != &other) {
        if (view != 0)
            glDeleteTextures(1, &view);
        view = std::exchange(other.view, 0);
        name = std::move(other.name);
        usePixelShader = other.usePixelShader;
        width = other.width;
        height = other.height;
        hasMipmaps = other.hasMipmaps;
        oneColour = other.oneColour;
        cover = other.cover;
        pendingPixels = std::move(other.pendingPixels);
        uploaded = other.uploaded;
        file = std::move(other.file);
        lastDrawnFrame = other.lastDrawnFrame;
    }
    return *this;
}
