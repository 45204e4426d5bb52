/* The least a desktop program of the game's kind does, to measure the game's window by: plain
 * SDL2, FreeType and fontconfig, no framework. It opens the face the game's texts use, makes a
 * window of the game's client size at a window scale, draws one line of text (the game's title,
 * at its size and colour, on the title box's colour) into the window surface and presents it.
 * Each wheel notch refills a rectangle of the playfield's size in turn red and near-white and
 * presents again; closing the window ends it.
 *
 *     pellin-floor-window [--scale N]
 *
 * Exit status: 0 closed, 1 no display, no window or no font. */

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The game's client area and, in it, the playfield and the title box (logical pixels). */
enum
{
    kClientWidth = 481,
    kClientHeight = 440
};
static const SDL_Rect kView = {12, 11, 457, 418};
static const SDL_Rect kTitle = {82, 106, 319, 60};

/* The dialog's face, the title box, the title text, the two fills of a notch (0xRRGGBB). */
enum
{
    kFace = 0xC0C0C0,
    kTitleBox = 0xFFF0F0,
    kTitleText = 0x0C00CC,
    kRed = 0xCC0000,
    kWhite = 0xFAFAFA
};

/* The title "ぺりん" and its size: 40 points at 96 dots per inch, times the scale. */
static const FT_ULong kTitleChars[] = {0x307A, 0x308A, 0x3093};
static const double kTitlePixels = 40.0 * 96 / 72;

/* The face our font layer takes for the game's "ＭＳ ゴシック": fontconfig's match for IPAGothic.
 */
static char* MatchFace(int* index)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)"IPAGothic");
    FcConfigSubstitute(NULL, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(NULL, pattern, &result);
    char* path = NULL;
    FcChar8* file = NULL;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    {
        path = strdup((const char*)file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch)
            *index = 0;
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

static Uint32 Map(const SDL_Surface* s, Uint32 rgb)
{
    return SDL_MapRGB(s->format, (Uint8)(rgb >> 16), (Uint8)(rgb >> 8), (Uint8)rgb);
}

static SDL_Rect Scaled(SDL_Rect r, int scale)
{
    SDL_Rect s = {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
    return s;
}

/* One glyph's coverage blended over the surface in the text colour, clipped to the box. */
static void BlendGlyph(SDL_Surface* s, const FT_Bitmap* glyph, int left, int top, SDL_Rect box,
                       Uint32 rgb)
{
    for (unsigned gy = 0; gy < glyph->rows; ++gy)
    {
        const int y = top + (int)gy;
        if (y < box.y || y >= box.y + box.h)
            continue;
        Uint32* row = (Uint32*)((Uint8*)s->pixels + (ptrdiff_t)y * s->pitch);
        for (unsigned gx = 0; gx < glyph->width; ++gx)
        {
            const int x = left + (int)gx;
            const unsigned a = glyph->buffer[gy * glyph->pitch + gx];
            if (x < box.x || x >= box.x + box.w || a == 0)
                continue;
            Uint8 r, g, b;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            r = (Uint8)((r * (255 - a) + ((rgb >> 16) & 0xFF) * a) / 255);
            g = (Uint8)((g * (255 - a) + ((rgb >> 8) & 0xFF) * a) / 255);
            b = (Uint8)((b * (255 - a) + (rgb & 0xFF) * a) / 255);
            row[x] = SDL_MapRGB(s->format, r, g, b);
        }
    }
}

/* The line centred in the box by its advance and the face's ascent plus descent. */
static void DrawLine(SDL_Surface* s, FT_Face face, SDL_Rect box, Uint32 rgb)
{
    long advance = 0;
    for (size_t i = 0; i < sizeof kTitleChars / sizeof *kTitleChars; ++i)
        if (FT_Load_Char(face, kTitleChars[i], FT_LOAD_DEFAULT) == 0)
            advance += face->glyph->advance.x >> 6;
    const int ascent = (int)(face->size->metrics.ascender >> 6);
    const int height = ascent - (int)(face->size->metrics.descender >> 6);
    int pen = box.x + (box.w - (int)advance) / 2;
    const int baseline = box.y + (box.h - height) / 2 + ascent;
    for (size_t i = 0; i < sizeof kTitleChars / sizeof *kTitleChars; ++i)
    {
        if (FT_Load_Char(face, kTitleChars[i], FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = face->glyph;
        BlendGlyph(s, &g->bitmap, pen + g->bitmap_left, baseline - g->bitmap_top, box, rgb);
        pen += (int)(g->advance.x >> 6);
    }
}

static int Fail(const char* what, const char* why)
{
    fprintf(stderr, "pellin-floor-window: %s: %s\n", what, why);
    return 1;
}

int main(int argc, char** argv)
{
    int scale = 1;
    for (int i = 1; i < argc; ++i)
    {
        if (strcmp(argv[i], "--scale") == 0 && i + 1 < argc)
            scale = atoi(argv[++i]);
        else
            return Fail("usage", "pellin-floor-window [--scale N]");
    }
    if (scale < 1 || scale > 4)
        return Fail("--scale", "a whole number from 1 to 4");

    int index = 0;
    char* path = MatchFace(&index);
    FT_Library library = NULL;
    FT_Face face = NULL;
    if (!path || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path, index, &face) != 0)
        return Fail("no font", "install the Debian package fonts-ipafont-gothic");
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)(kTitlePixels * scale + 0.5));

    /* The game's own presentation path: the driver's framebuffer, no GPU renderer. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Fail("cannot start SDL", SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("pellin floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kClientWidth * scale, kClientHeight * scale, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
    if (!surface)
        return Fail("cannot make the window", SDL_GetError());
    if (surface->format->BytesPerPixel != 4)
        return Fail("the window surface", "not 32 bits a pixel");

    const SDL_Rect title = Scaled(kTitle, scale), view = Scaled(kView, scale);
    SDL_FillRect(surface, NULL, Map(surface, kFace));
    SDL_FillRect(surface, &title, Map(surface, kTitleBox));
    DrawLine(surface, face, title, kTitleText);
    SDL_UpdateWindowSurface(window);

    int notches = 0;
    SDL_Event ev;
    while (SDL_WaitEvent(&ev))
    {
        if (ev.type == SDL_QUIT)
            break;
        if (ev.type == SDL_MOUSEWHEEL)
        {
            surface = SDL_GetWindowSurface(window);
            SDL_FillRect(surface, &view, Map(surface, notches++ % 2 == 0 ? kRed : kWhite));
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    free(path);
    return 0;
}
