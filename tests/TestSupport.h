// Helpers shared by the test executables: the per-process temporary home folder
// and small utilities for reading files that the engine writes.
#pragma once

#include "core/GameObjectTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Window;

namespace TestSupport {

// The temporary folder that HOME points at for this test process.
const std::filesystem::path& TemporaryHome();

// The whole text of a file, or an empty string when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Resident bytes of this process, from the kernel's count of its pages.
std::size_t ResidentBytes();

// Writes text to a file, creating its folders.
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Where a log's text first departs from printable UTF-8: a byte that starts no well-formed
// character (stray continuation byte, overlong form, surrogate, past U+10FFFF, cut short) or
// a control character (C0 but the line feed that ends a line, DEL, C1, U+2028, U+2029); npos
// when it departs nowhere.
std::size_t FirstUnprintable(const std::string& text);

// Makes a working folder for this test process (under its temporary home) whose Resources/
// holds copies of the game's levels and of `scripts` (the game's own scripts when empty) and
// links to its other resource folders, and moves into it, so that saved scripts and levels
// never reach the repository. Call it before the game or editor is made; returns the folder.
std::filesystem::path UseScratchGameFolder(const std::filesystem::path& scripts = {});

// Starts SDL's video and opens a hidden window of width x height with the OpenGL 3.3 core,
// depth and stencil attributes the renderer needs; null (with SDL's error) on failure.
SDL_Window* OpenRenderWindow(int width, int height);

// The window's default framebuffer as drawn so far this frame (before presenting), row by row
// from the top, width x height RGBA pixels of the drawable.
std::vector<std::array<std::uint8_t, 4>> ReadDrawable(SDL_Window* window, int& width, int& height);

// Queues the window's keyboard focus gained or lost, as the window system sends it; false
// when SDL's queue refused the event.
bool PushFocus(SDL_Window* window, bool gained);

}  // namespace TestSupport

namespace Engine {

// How a failed expectation shows an object reference.
inline void PrintTo(const ObjectRef& object, std::ostream* out)
{
    *out << "object " << object.slot << " (generation " << object.generation << ")";
}

}  // namespace Engine
