/*
 * Frees and hands over pixels that come from stb_image, so they go back through stbi_image_free.
 * Moving nulls the source's pointer, so one decoded buffer is freed by one object only, whichever
 * holds it last.
 */
#include "graphics/DecodedImage.h"

#include <stb_image.h>

#include <utility>

namespace Render {

DecodedImage::~DecodedImage() { stbi_image_free(pixels); }

DecodedImage::DecodedImage(DecodedImage&& other) noexcept
    : pixels(std::exchange(other.pixels, nullptr)), width(other.width), height(other.height),
      oneColour(other.oneColour), cover(other.cover), unreadable(other.unreadable), error(std::move(other.error)),
      file(std::move(other.file))
{
}

DecodedImage& DecodedImage::operator=(DecodedImage&& other) noexcept
{
    // A self-move is skipped: freeing first would destroy the very pixels about to be taken.
    if (this != &other) {
        stbi_image_free(pixels);
        pixels = std::exchange(other.pixels, nullptr);
        width = other.width;
        height = other.height;
        oneColour = other.oneColour;
        cover = other.cover;
        unreadable = other.unreadable;
        error = std::move(other.error);
        file = std::move(other.file);
    }
    return *this;
}

}  // namespace Render
