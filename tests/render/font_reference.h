#pragma once
// The yardstick for painted text: what FreeType itself draws of a text in the fixed-pitch
// Japanese Gothic face that stands in for "ＭＳ ゴシック", opened from the file fontconfig names
// for it, at a given character height in pixels, under GDI's rules for its ink (black and white
// where the face's gasp table asks, else the pixels of coverage level 2 of 16 or more) and for
// a fixed-pitch face's advances.

#include "platform/base/types.h"
#include "tests/render/canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct FontFace
{
    std::string file;
    std::string family;
    bool fixedPitch = false; // mono, or dual: one width for half-width and twice it for full-width
};

// fontconfig's answer for the stand-in family; none when the machine lacks it.
std::optional<FontFace> StandInFace();

// Where GDI puts ink: the box of every inked pixel, relative to the pen's start on the
// baseline, and the pixels themselves.
struct TextInk
{
    int left = 0;            // of the ink box, from the pen's start
    int top = 0;             // of the ink box, from the baseline (negative: above it)
    int width = 0;           // of the ink box
    int height = 0;          // of the ink box
    int advance = 0;         // the pen's travel over the whole text
    std::vector<bool> inked; // width * height, row by row
};

TextInk ReferenceInk(const std::string& utf8, int pixels);

// The painted ink in region: every pixel that is not the region's background colour; its left
// and top are the canvas's own coordinates.
TextInk CanvasInk(const Canvas& canvas, RECT region, COLORREF background);

// The painted ink against the reference: the same box size and the same pixels.
::testing::AssertionResult InkMatches(const TextInk& painted, const std::string& utf8, int pixels);
