#include "platform/FreedPages.h"

#include <malloc.h>

namespace Platform {

void KeepFreedPagesBetweenFrames()
{
    // The renderer's driver (Mesa's software rasteriser above all) takes and frees megabytes
    // of working memory every frame. With the C library's defaults each free at the heap's top
    // gives the pages back and the next frame faults them in again, and a block past the
    // adapting mmap threshold is a mapping of its own, made and unmade frame after frame.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);  // never trimmed by a free; ReturnFreedPages still does
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the C library takes
    mallopt(M_TOP_PAD, 64 << 20);  // the heap grows in large steps, untouched pages cost nothing
    // One heap for every thread. A thread of its own would get a heap of its own, whose top no
    // free ever trims under the settings above and ReturnFreedPages cannot reach either: what
    // the image decoders and the sound preloader once freed would stay resident for good. The
    // game's other threads take little (the rasteriser's threads nothing in a frame), so
    // sharing the one heap costs them no waiting.
    mallopt(M_ARENA_MAX, 1);
}

void ReturnFreedPages()
{
    // The decoded images are freed once their textures have taken them; without this their
    // pages would stay resident beside the textures, as nothing trims the heap by itself.
    malloc_trim(0);
}

}  // namespace Platform
