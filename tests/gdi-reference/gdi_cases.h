/* The table of drawing cases that the Win32 reference program and our GDI's test both draw,
   and the drawing itself, in plain C over the Win32 calls both sides offer. Include it after
   <windows.h> or after our "platform/gdi/gdi.h". */
#ifndef PELLIN_GDI_CASES_H
#define PELLIN_GDI_CASES_H

#include <stdio.h>  /* NOLINT(modernize-deprecated-headers): a C header too */
#include <string.h> /* NOLINT(modernize-deprecated-headers) */

enum gref_op
{
    GREF_RECTANGLE,
    GREF_ELLIPSE,
    GREF_ARC,  /* one Arc: box in a, start and end points in p */
    GREF_RING, /* four quarter arcs about centre (a[0], a[1]) of radius a[2], as the game's rings */
    GREF_FILLRECT,
    GREF_BITBLT,     /* destination x, y, w, h in a; source x, y in p */
    GREF_STRETCHBLT, /* destination x, y, w, h in a; source x, y, w, h in p */
    GREF_TEXT        /* DrawText of text in the box a, in the text fields below */
};

/* The faces the game asks for; the reference prefix draws them with the IPA fonts, as ours
   does. */
static const char* const gref_faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック"};

struct gref_case
{
    const char* group; /* one test row per group */
    char name[48];
    int op;
    int cw, ch; /* canvas size */
    int a[4];
    int p[4];
    int pen_style; /* PS_SOLID or PS_NULL */
    int pen_width;
    int null_brush;
    int rop2;
    unsigned long rop3;
    COLORREF pen_colour, brush_colour;
    /* Text: the UTF-8 string, its face (an index into gref_faces), the font's height as
       CreateFont takes it, the format, the text's colour, and a background of one colour (or
       two, left and right of the canvas's middle) in place of the striped paper. */
    const char* text;
    int face, font_height;
    unsigned format;
    COLORREF text_colour;
    int plain_background;
    COLORREF background, background_right;
};

#define GREF_MAX_CASES 4096
#define GREF_RANDOM_CASES 400
#define GREF_SOURCE_W 16
#define GREF_SOURCE_H 12

#define GREF_PEN RGB(0xC8, 0x20, 0x28)
#define GREF_BRUSH RGB(0x20, 0x60, 0xD0)
#define GREF_PAPER RGB(0xF0, 0xE8, 0xD0)
#define GREF_STRIPE_V RGB(0x38, 0x90, 0x58)
#define GREF_STRIPE_H RGB(0x90, 0x30, 0xA8)

static inline struct gref_case* gref_add(struct gref_case* t, int* n, const char* group, int op,
                                         int cw, int ch)
{
    struct gref_case* c = &t[(*n)++];
    memset(c, 0, sizeof *c);
    c->group = group;
    c->op = op;
    c->cw = cw;
    c->ch = ch;
    c->pen_style = PS_SOLID;
    c->pen_width = 1;
    c->rop2 = R2_COPYPEN;
    c->rop3 = SRCCOPY;
    c->pen_colour = GREF_PEN;
    c->brush_colour = GREF_BRUSH;
    return c;
}

static inline void gref_box(struct gref_case* c, int l, int t, int r, int b)
{
    c->a[0] = l;
    c->a[1] = t;
    c->a[2] = r;
    c->a[3] = b;
}

/* A Rectangle or Ellipse of w by h at (4, 4) on a canvas with a margin of 4 around it (more
   for wide pens). */
static inline struct gref_case* gref_shape(struct gref_case* t, int* n, const char* group, int op,
                                           int w, int h)
{
    struct gref_case* c = gref_add(t, n, group, op, w + 8, h + 8);
    gref_box(c, 4, 4, 4 + w, 4 + h);
    snprintf(c->name, sizeof c->name, "%dx%d", w, h);
    return c;
}

static inline void gref_shapes(struct gref_case* t, int* n, int op, const char* square,
                               const char* nonsquare, const char* reversed, const char* nullpen,
                               const char* nullbrush, const char* widepen, const char* rop2)
{
    static const int odd[][2] = {{1, 2},  {2, 1},   {1, 5},   {5, 1},   {2, 3},   {3, 2},
                                 {2, 7},  {7, 2},   {3, 10},  {10, 3},  {12, 5},  {5, 12},
                                 {40, 7}, {7, 40},  {33, 18}, {18, 33}, {9, 4},   {4, 9},
                                 {3, 8},  {4, 10},  {4, 33},  {6, 33},  {7, 14},  {7, 4},
                                 {25, 4}, {19, 10}, {37, 10}, {10, 37}, {33, 32}, {12, 20}};
    static const int small[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {12, 12}, {7, 3}};
    static const int wide[] = {3, 8, 9, 20};
    int i, w;
    struct gref_case* c;
    for (i = 1; i <= 40; i++)
        gref_shape(t, n, square, op, i, i);
    for (i = 0; i < (int)(sizeof odd / sizeof odd[0]); i++)
        gref_shape(t, n, nonsquare, op, odd[i][0], odd[i][1]);
    for (i = 0; i < 3; i++)
    {
        int s;
        for (s = 5; s <= 12; s += 7)
        {
            c = gref_shape(t, n, reversed, op, s, s);
            if (i != 1)
                c->a[0] = 4 + s, c->a[2] = 4;
            if (i != 0)
                c->a[1] = 4 + s, c->a[3] = 4;
            snprintf(c->name, sizeof c->name, "%dx%d_%s", s, s,
                     i == 0   ? "right_to_left"
                     : i == 1 ? "bottom_to_top"
                              : "both");
        }
    }
    for (i = 0; i < (int)(sizeof small / sizeof small[0]); i++)
        gref_shape(t, n, nullpen, op, small[i][0], small[i][1])->pen_style = PS_NULL;
    for (i = 0; i < (int)(sizeof small / sizeof small[0]); i++)
        gref_shape(t, n, nullbrush, op, small[i][0], small[i][1])->null_brush = 1;
    for (w = 2; w <= 5; w++)
        for (i = 0; i < (int)(sizeof wide / sizeof wide[0]); i++)
        {
            c = gref_add(t, n, widepen, op, wide[i] + 16, wide[i] + 16);
            gref_box(c, 8, 8, 8 + wide[i], 8 + wide[i]);
            c->pen_width = w;
            snprintf(c->name, sizeof c->name, "%dx%d_pen%d", wide[i], wide[i], w);
        }
    for (i = R2_BLACK; i <= R2_WHITE; i++)
    {
        c = gref_shape(t, n, rop2, op, 20, 14);
        c->rop2 = i;
        snprintf(c->name, sizeof c->name, "rop2_%d", i);
    }
}

/* Cases the random generator found that we do not draw as Wine does yet; the generator leaves
   their kinds out. */
static inline void gref_random_finds(struct gref_case* t, int* n)
{
    static const struct
    {
        const char* name;
        int op, cw, ch, a[4], p[4];
        COLORREF pen, brush;
        int null_brush, rop2;
        unsigned long rop3;
    } finds[] = {
        {"flat_ellipse_notmergepen",
         GREF_ELLIPSE,
         87,
         92,
         {29, 56, 116, 63},
         {0, 0, 0, 0},
         0x5CB21F,
         0xF6AD10,
         0,
         R2_NOTMERGEPEN,
         SRCCOPY},
        {"flat_ellipse_notxorpen_off_top",
         GREF_ELLIPSE,
         153,
         106,
         {7, -2, 157, 7},
         {0, 0, 0, 0},
         0xF397E7,
         0xEC04E0,
         0,
         R2_NOTXORPEN,
         SRCCOPY},
        {"arc_8x3",
         GREF_ARC,
         103,
         64,
         {20, 14, 28, 17},
         {12, 33, 38, 21},
         0x929EE9,
         0xB2D00E,
         0,
         R2_COPYPEN,
         SRCCOPY},
        {"arc_1x52",
         GREF_ARC,
         87,
         107,
         {43, 19, 44, 71},
         {44, 73, 58, 24},
         0xACEDD9,
         0xED5E12,
         0,
         R2_NOTMASKPEN,
         SRCCOPY},
        {"arc_34x5",
         GREF_ARC,
         62,
         163,
         {-7, 114, 27, 119},
         {4, 137, 42, 117},
         0x64B530,
         0x9545F1,
         0,
         R2_COPYPEN,
         SRCCOPY},
        {"stretch_to_one_row",
         GREF_STRETCHBLT,
         142,
         38,
         {-30, 27, 145, -1},
         {10, 5, -9, -4},
         0x9E82F4,
         0xC22314,
         0,
         R2_COPYPEN,
         SRCCOPY},
        {"patcopy_null_brush",
         GREF_BITBLT,
         141,
         69,
         {38, 19, 3, 4},
         {7, 4, 0, 0},
         0x66F53F,
         0xE73BBF,
         1,
         R2_COPYPEN,
         PATCOPY},
    };
    int i;
    for (i = 0; i < (int)(sizeof finds / sizeof finds[0]); i++)
    {
        struct gref_case* c = gref_add(t, n, "random_finds", finds[i].op, finds[i].cw, finds[i].ch);
        snprintf(c->name, sizeof c->name, "%s", finds[i].name);
        memcpy(c->a, finds[i].a, sizeof c->a);
        memcpy(c->p, finds[i].p, sizeof c->p);
        c->pen_colour = finds[i].pen;
        c->brush_colour = finds[i].brush;
        c->null_brush = finds[i].null_brush;
        c->rop2 = finds[i].rop2;
        c->rop3 = finds[i].rop3;
    }
}

/* A text case: the string in the face at the height, drawn with the format in a box of w by h
   at (margin, margin) on a canvas with that margin round it (and two rows more below, for the
   marks of DrawText's result). */
static inline struct gref_case* gref_text(struct gref_case* t, int* n, const char* group,
                                          const char* name, int face, int height, const char* text,
                                          int w, int h, unsigned format, COLORREF colour,
                                          int margin)
{
    struct gref_case* c = gref_add(t, n, group, GREF_TEXT, w + 2 * margin, h + 2 * margin + 2);
    gref_box(c, margin, margin, margin + w, margin + h);
    snprintf(c->name, sizeof c->name, "%s", name);
    c->text = text;
    c->face = face;
    c->font_height = height;
    c->format = format;
    c->text_colour = colour;
    return c;
}

static inline void gref_plain(struct gref_case* c, COLORREF left, COLORREF right)
{
    c->plain_background = 1;
    c->background = left;
    c->background_right = right;
}

#define GREF_CENTRED (DT_CENTER | DT_VCENTER | DT_SINGLELINE)

/* The game's texts as it draws them: its faces, sizes, colours and boxes. */
static inline void gref_game_texts(struct gref_case* t, int* n)
{
    static const char* const banners[] = {"Stage Clear!!", "Game Over!!", "Game Clear!!", ""};
    static const char* const captions[] = {"Stage1/5", "Stage3/5", "Stage5/5"};
    int i;
    /* The title box and the two buttons of the title screen, 40 and 20 points. */
    gref_plain(gref_text(t, n, "text_game", "title", 0, -53, "ぺりん", 319, 60, GREF_CENTRED,
                         RGB(0x0C, 0x00, 0xCC), 6),
               RGB(0xFF, 0xF0, 0xF0), RGB(0xFF, 0xF0, 0xF0));
    gref_plain(gref_text(t, n, "text_game", "start", 0, -26, "開始", 126, 39, GREF_CENTRED,
                         RGB(0x0C, 0x00, 0xCC), 6),
               RGB(0xFA, 0xFA, 0xFA), RGB(0xFA, 0xFA, 0xFA));
    gref_plain(gref_text(t, n, "text_game", "exit", 0, -26, "終了", 126, 39, GREF_CENTRED,
                         RGB(0x0C, 0x00, 0xCC), 6),
               RGB(0xFA, 0xFA, 0xFA), RGB(0xFA, 0xFA, 0xFA));
    /* The banners in their pink box, centred on the playfield's width; the captions in gold
       across the field disc's edge (dark on the left, near white on the right). */
    for (i = 0; i < 4; i++)
        gref_plain(gref_text(t, n, "text_game", i == 3 ? "banner_empty" : banners[i], 0, -26,
                             banners[i], 457, 60, GREF_CENTRED, RGB(0xFA, 0xFA, 0xFA), 4),
                   RGB(0xEF, 0x75, 0x98), RGB(0xEF, 0x75, 0x98));
    for (i = 0; i < 3; i++)
        gref_plain(gref_text(t, n, "text_game", captions[i], 0, -26, captions[i], 457, 24,
                             GREF_CENTRED, RGB(0xE5, 0xD1, 0x00), 4),
                   RGB(0x26, 0x26, 0x26), RGB(0xFA, 0xFA, 0xFA));
    /* The about box's 9-point texts: its static lines as a left-aligned control draws them,
       the OK button's label centred, and the caption. */
    gref_plain(gref_text(t, n, "text_game", "about_version", 1, -12, "Pellin Version 1.0", 208, 13,
                         DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX, RGB(0, 0, 0), 4),
               RGB(0xF0, 0xF0, 0xF0), RGB(0xF0, 0xF0, 0xF0));
    gref_plain(gref_text(t, n, "text_game", "about_copyright", 1, -12, "Copyright (C) 2026", 208,
                         13, DT_WORDBREAK | DT_EXPANDTABS, RGB(0, 0, 0), 4),
               RGB(0xF0, 0xF0, 0xF0), RGB(0xF0, 0xF0, 0xF0));
    gref_plain(gref_text(t, n, "text_game", "about_ok", 1, -12, "OK", 88, 23, GREF_CENTRED,
                         RGB(0, 0, 0), 4),
               RGB(0xF0, 0xF0, 0xF0), RGB(0xF0, 0xF0, 0xF0));
    gref_plain(gref_text(t, n, "text_game", "about_caption", 1, -12, "Pellinのﾊﾞｰｼﾞｮﾝ情報", 180, 18,
                         DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, RGB(0xFF, 0xFF, 0xFF), 4),
               RGB(0x00, 0x54, 0xE3), RGB(0x00, 0x54, 0xE3));
}

/* Centred text in boxes a little narrower to a little wider than the text, odd and even
   leftovers both ways: texts of odd and even extents and heights. */
static inline void gref_centred_texts(struct gref_case* t, int* n)
{
    static const struct
    {
        const char* text;
        int height, cx, cy;
    } texts[] = {{"Game Over!!", -26, 143, 28}, {"開始", -26, 52, 28}, {"ぺりん", -53, 162, 57}};
    static const int dw[] = {-3, -2, -1, 0, 1, 2, 7}, dh[] = {-2, -1, 0, 1, 2, 7};
    int i, x, y;
    struct gref_case* c;
    for (i = 0; i < 3; i++)
        for (x = 0; x < 7; x++)
            for (y = 0; y < 6; y++)
            {
                c = gref_text(t, n, "text_centred", "", 0, texts[i].height, texts[i].text,
                              texts[i].cx + dw[x], texts[i].cy + dh[y], GREF_CENTRED,
                              RGB(0x0C, 0x00, 0xCC), 5);
                gref_plain(c, RGB(0xFA, 0xFA, 0xFA), RGB(0xF0, 0xF0, 0xFF));
                snprintf(c->name, sizeof c->name, "%s_%dx%d",
                         i == 0   ? "odd"
                         : i == 1 ? "even"
                                  : "title",
                         texts[i].cx + dw[x], texts[i].cy + dh[y]);
            }
}

/* The other placements and what DrawText returns for each: bottom, right, vertical centring
   without DT_SINGLELINE (no effect), no clipping, DT_CALCRECT, boxes partly off the canvas,
   an empty box and an empty string. */
static inline void gref_format_texts(struct gref_case* t, int* n)
{
    static const struct
    {
        const char* name;
        unsigned format;
    } formats[] = {
        {"top_left", 0},
        {"singleline", DT_SINGLELINE},
        {"bottom", DT_SINGLELINE | DT_BOTTOM},
        {"bottom_right", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT},
        {"vcenter_right", DT_SINGLELINE | DT_VCENTER | DT_RIGHT},
        {"vcenter_multiline", DT_VCENTER | DT_CENTER},
        {"bottom_multiline", DT_BOTTOM},
        {"centred_noclip", GREF_CENTRED | DT_NOCLIP},
        {"calcrect", DT_CALCRECT | DT_SINGLELINE},
        {"calcrect_centred", DT_CALCRECT | GREF_CENTRED},
        {"calcrect_bottom", DT_CALCRECT | DT_SINGLELINE | DT_BOTTOM},
    };
    static const int boxes[][2] = {{109, 35}, {101, 25}, {120, 42}};
    int i, b;
    struct gref_case* c;
    for (i = 0; i < (int)(sizeof formats / sizeof formats[0]); i++)
        for (b = 0; b < 3; b++)
        {
            c = gref_text(t, n, "text_formats", "", 0, -26, "Stage3/5", boxes[b][0], boxes[b][1],
                          formats[i].format, RGB(0xE5, 0xD1, 0x00), 10);
            gref_plain(c, RGB(0x26, 0x26, 0x26), RGB(0xFA, 0xFA, 0xFA));
            snprintf(c->name, sizeof c->name, "%s_%dx%d", formats[i].name, boxes[b][0],
                     boxes[b][1]);
        }
    /* Boxes reaching off the canvas's left and top, where the halves are negative. */
    c = gref_text(t, n, "text_formats", "off_left_top", 0, -26, "Game Over!!", 135, 33,
                  GREF_CENTRED, RGB(0x0C, 0x00, 0xCC), 4);
    gref_box(c, -30, -9, 105, 24);
    c = gref_text(t, n, "text_formats", "off_left_top_bottom", 0, -26, "Game Over!!", 135, 33,
                  DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, RGB(0x0C, 0x00, 0xCC), 4);
    gref_box(c, -31, -10, 104, 23);
    c = gref_text(t, n, "text_formats", "empty_box", 0, -26, "開始", 60, 0, GREF_CENTRED,
                  RGB(0x0C, 0x00, 0xCC), 6);
    c = gref_text(t, n, "text_formats", "empty_string", 0, -26, "", 60, 30, GREF_CENTRED,
                  RGB(0x0C, 0x00, 0xCC), 6);
}

/* One string in both faces at sizes round the faces' gasp ranges (grey to 8 pixels, black and
   white from 9 to 16, grey again from 17) and at odd sizes, where GDI rounds a fixed-pitch
   face's wide characters to twice its half width. */
static inline void gref_sized_texts(struct gref_case* t, int* n)
{
    static const int heights[] = {6, 7, 8, 9, 12, 13, 16, 17, 20, 26, 27, 40, 53, 60};
    int f, i;
    struct gref_case* c;
    for (f = 0; f < 2; f++)
        for (i = 0; i < (int)(sizeof heights / sizeof heights[0]); i++)
        {
            int h = heights[i];
            c = gref_text(t, n, "text_sizes", "", f, -h, "開始Stage3/5ぺりん", h * 9 + 4,
                          h * 5 / 4 + 3, DT_SINGLELINE, RGB(0x0C, 0x00, 0xCC), 3);
            gref_plain(c, RGB(0xFF, 0xF0, 0xF0), RGB(0xFF, 0xF0, 0xF0));
            snprintf(c->name, sizeof c->name, "%s_%dpx", f ? "pgothic" : "gothic", h);
        }
    /* Descenders of the proportional face, whose lowest row Wine leaves out. */
    for (i = 0; i < 2; i++)
    {
        c = gref_text(t, n, "text_sizes", "", 1, i ? -53 : -17, "jy", 80, i ? 60 : 22,
                      DT_SINGLELINE, RGB(0, 0, 0), 3);
        gref_plain(c, RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF));
        snprintf(c->name, sizeof c->name, "pgothic_descenders_%dpx", i ? 53 : 17);
    }
}

/* Anti-aliased text of several colours over the striped paper and over black and white: the
   coverage levels and GDI's blend of a level between the text's colour and what is under it. */
static inline void gref_blended_texts(struct gref_case* t, int* n)
{
    static const COLORREF colours[] = {RGB(0, 0, 0),          RGB(0xFF, 0xFF, 0xFF),
                                       RGB(0x80, 0x80, 0x80), RGB(0xC8, 0x20, 0x28),
                                       RGB(0xE5, 0xD1, 0x00), RGB(0x0C, 0x00, 0xCC)};
    int i;
    struct gref_case* c;
    for (i = 0; i < 6; i++)
    {
        c = gref_text(t, n, "text_blend", "", 0, -26, "終了Game", 120, 30,
                      DT_SINGLELINE | DT_VCENTER, colours[i], 3);
        snprintf(c->name, sizeof c->name, "%06lx_on_paper", (unsigned long)colours[i]);
        c = gref_text(t, n, "text_blend", "", 0, -26, "終了Game", 120, 30,
                      DT_SINGLELINE | DT_VCENTER | DT_CENTER, colours[i], 3);
        gref_plain(c, RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF));
        snprintf(c->name, sizeof c->name, "%06lx_on_black_white", (unsigned long)colours[i]);
    }
}

/* BitBlt with a negative width or height, the source block at and beside the origin. */
static inline void gref_negative_bitblts(struct gref_case* t, int* n)
{
    static const int blits[][6] = {
        /* destination x, y, w, h, source x, y */
        {20, 14, -8, 6, 10, 2},     {4, 14, 8, -6, 3, 8},  {20, 14, -8, -6, 10, 8},
        {20, 10, -8, 6, 3, 2},      {20, 10, 8, -6, 0, 0}, {12, 12, -1, -1, 5, 5},
        {22, 16, -16, -12, 15, 11},
    };
    int i;
    struct gref_case* c;
    for (i = 0; i < (int)(sizeof blits / sizeof blits[0]); i++)
    {
        c = gref_add(t, n, "bitblt_negative", GREF_BITBLT, 28, 22);
        gref_box(c, blits[i][0], blits[i][1], blits[i][2], blits[i][3]);
        c->p[0] = blits[i][4];
        c->p[1] = blits[i][5];
        snprintf(c->name, sizeof c->name, "%d_%d_%dx%d_from_%d_%d", blits[i][0], blits[i][1],
                 blits[i][2], blits[i][3], blits[i][4], blits[i][5]);
    }
    c = gref_add(t, n, "bitblt_negative", GREF_BITBLT, 28, 22);
    gref_box(c, 20, 14, -8, -6);
    c->rop3 = DSTINVERT;
    strcpy(c->name, "DSTINVERT_20_14_-8x-6");
}

/* Rectangles and ellipses one pixel across under the mix modes that show a pixel mixed twice. */
static inline void gref_one_pixel_boxes(struct gref_case* t, int* n)
{
    static const int boxes[][2] = {{1, 2}, {1, 3}, {1, 7}, {2, 1}, {7, 1}, {2, 4}};
    static const int rops[] = {R2_XORPEN, R2_NOT, R2_NOTMERGEPEN, R2_MERGEPENNOT};
    int op, i, k;
    struct gref_case* c;
    for (op = 0; op < 2; op++)
        for (i = 0; i < (int)(sizeof boxes / sizeof boxes[0]); i++)
            for (k = 0; k < (int)(sizeof rops / sizeof rops[0]); k++)
            {
                c = gref_shape(t, n, op ? "ellipse_one_pixel_mix" : "rectangle_one_pixel_mix",
                               op ? GREF_ELLIPSE : GREF_RECTANGLE, boxes[i][0], boxes[i][1]);
                c->rop2 = rops[k];
                c->null_brush = k == 1;
                snprintf(c->name, sizeof c->name, "%dx%d_rop2_%d", boxes[i][0], boxes[i][1],
                         rops[k]);
            }
}

/* A w by h box at (16, 16) on a canvas with room for a pen up to 12 wide. */
static inline struct gref_case* gref_wide_shape(struct gref_case* t, int* n, const char* group,
                                                int op, int w, int h, int pen)
{
    struct gref_case* c = gref_add(t, n, group, op, w + 32, h + 32);
    gref_box(c, 16, 16, 16 + w, 16 + h);
    c->pen_width = pen;
    snprintf(c->name, sizeof c->name, "%dx%d_pen%d", w, h, pen);
    return c;
}

/* Rectangles with pens 6 to 12 wide, whose corners are round, on boxes large and small. */
static inline void gref_wide_rectangles(struct gref_case* t, int* n)
{
    static const int boxes[][2] = {{3, 3}, {8, 8}, {9, 9}, {20, 20}, {13, 7}, {5, 24}, {1, 6}};
    int i, w;
    for (w = 6; w <= 12; w++)
        for (i = 0; i < (int)(sizeof boxes / sizeof boxes[0]); i++)
            gref_wide_shape(t, n, "rectangle_round_corners", GREF_RECTANGLE, boxes[i][0],
                            boxes[i][1], w);
    gref_wide_shape(t, n, "rectangle_round_corners", GREF_RECTANGLE, 20, 14, 10)->rop2 = R2_XORPEN;
    gref_wide_shape(t, n, "rectangle_round_corners", GREF_RECTANGLE, 20, 14, 11)->null_brush = 1;
}

/* Ellipses and arcs with wide pens: 2 wide on boxes of every shape, in copy mode and under a
   mix mode, and the wider pens up to 12. */
static inline void gref_wide_curves(struct gref_case* t, int* n)
{
    static const int boxes[][2] = {{3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {10, 10},
                                   {11, 11}, {16, 16}, {25, 25}, {50, 50}, {3, 9},   {9, 3},
                                   {4, 13},  {13, 7},  {30, 18}, {17, 25}, {41, 12}, {2, 6}};
    static const int wide[][2] = {{3, 3}, {8, 8}, {9, 9}, {20, 20}, {13, 7}, {6, 17}};
    static const int arcs[][8] = {
        {4, 4, 34, 34, 34, 19, 19, 4}, {4, 4, 34, 34, 4, 19, 19, 34},
        {4, 4, 25, 25, 38, 8, 2, 33},  {4, 4, 24, 25, 30, 0, 0, 30},
        {4, 4, 9, 16, 0, 0, 13, 20},   {4, 4, 34, 34, 19, 19, 19, 19},
        {4, 4, 34, 18, 34, 11, 4, 11},
    };
    int i, w;
    struct gref_case* c;
    for (i = 0; i < (int)(sizeof boxes / sizeof boxes[0]); i++)
    {
        gref_wide_shape(t, n, "ellipse_pen2", GREF_ELLIPSE, boxes[i][0], boxes[i][1], 2);
        c = gref_wide_shape(t, n, "ellipse_pen2", GREF_ELLIPSE, boxes[i][0], boxes[i][1], 2);
        c->rop2 = R2_XORPEN;
        snprintf(c->name, sizeof c->name, "%dx%d_pen2_xor", boxes[i][0], boxes[i][1]);
    }
    for (i = 0; i < (int)(sizeof arcs / sizeof arcs[0]); i++)
    {
        c = gref_add(t, n, "arc_pen2", GREF_ARC, 40, 40);
        memcpy(c->a, arcs[i], sizeof c->a);
        memcpy(c->p, arcs[i] + 4, sizeof c->p);
        c->pen_width = 2;
        snprintf(c->name, sizeof c->name, "box%d_%d_%d_%d_from_%d_%d_to_%d_%d", arcs[i][0],
                 arcs[i][1], arcs[i][2], arcs[i][3], arcs[i][4], arcs[i][5], arcs[i][6],
                 arcs[i][7]);
    }
    for (w = 3; w <= 12; w++)
        for (i = 0; i < (int)(sizeof wide / sizeof wide[0]); i++)
            gref_wide_shape(t, n, "ellipse_pen3_to_12", GREF_ELLIPSE, wide[i][0], wide[i][1], w);
    for (w = 3; w <= 6; w++)
    {
        c = gref_wide_shape(t, n, "ellipse_wide_pen_xor", GREF_ELLIPSE, 20, 14, w);
        c->rop2 = R2_XORPEN;
    }
    for (w = 3; w <= 12; w++)
        for (i = 0; i < (int)(sizeof arcs / sizeof arcs[0]); i++)
        {
            c = gref_add(t, n, "arc_pen3_to_12", GREF_ARC, 52, 52);
            memcpy(c->a, arcs[i], sizeof c->a);
            memcpy(c->p, arcs[i] + 4, sizeof c->p);
            c->a[0] += 6, c->a[1] += 6, c->a[2] += 6, c->a[3] += 6;
            c->p[0] += 6, c->p[1] += 6, c->p[2] += 6, c->p[3] += 6;
            c->pen_width = w;
            c->rop2 = i % 2 ? R2_XORPEN : R2_COPYPEN;
            snprintf(c->name, sizeof c->name, "arc%d_pen%d%s", i, w, i % 2 ? "_xor" : "");
        }
}

/* Arcs in boxes 2 pixels or less across, their radials through points far outside the box. */
static inline void gref_small_arcs(struct gref_case* t, int* n)
{
    static const int boxes[][2] = {{2, 2}, {1, 2}, {2, 1}, {1, 5}, {5, 1}, {2, 5}, {5, 2},
                                   {2, 3}, {3, 2}, {1, 3}, {3, 1}, {2, 4}, {4, 2}};
    /* far points by direction, counter-clockwise from +x in steps of 30 degrees */
    static const int dirs[][2] = {{40, 0},  {35, -20}, {20, -35}, {0, -40}, {-20, -35}, {-35, -20},
                                  {-40, 0}, {-35, 20}, {-20, 35}, {0, 40},  {20, 35},   {35, 20}};
    int i, k;
    struct gref_case* c;
    for (i = 0; i < (int)(sizeof boxes / sizeof boxes[0]); i++)
        for (k = 0; k < 12; k++)
        {
            c = gref_add(t, n, "arc_small_box_one_radial", GREF_ARC, 20, 20);
            gref_box(c, 8, 8, 8 + boxes[i][0], 8 + boxes[i][1]);
            c->p[0] = c->p[2] = 9 + dirs[k][0];
            c->p[1] = c->p[3] = 9 + dirs[k][1];
            snprintf(c->name, sizeof c->name, "%dx%d_at_%d", boxes[i][0], boxes[i][1], 30 * k);
        }
    for (i = 0; i < (int)(sizeof boxes / sizeof boxes[0]); i++)
        for (k = 0; k < 12; k += 3)
        {
            c = gref_add(t, n, "arc_small_box", GREF_ARC, 20, 20);
            gref_box(c, 8, 8, 8 + boxes[i][0], 8 + boxes[i][1]);
            c->p[0] = 9 + dirs[k][0];
            c->p[1] = 9 + dirs[k][1];
            c->p[2] = 9 + dirs[(k + 3) % 12][0];
            c->p[3] = 9 + dirs[(k + 3) % 12][1];
            snprintf(c->name, sizeof c->name, "%dx%d_from_%d_to_%d", boxes[i][0], boxes[i][1],
                     30 * k, 30 * k + 90);
        }
}

/* The cases of the shape rules beyond the first table, each group in a function of its own. */
static inline void gref_shape_rule_cases(struct gref_case* t, int* n)
{
    gref_negative_bitblts(t, n);
    gref_one_pixel_boxes(t, n);
    gref_wide_rectangles(t, n);
    gref_wide_curves(t, n);
    gref_small_arcs(t, n);
}

/* Fills t (GREF_MAX_CASES long) and returns the number of cases. */
static inline int gref_build_cases(struct gref_case* t)
{
    static const int arcs[][8] = {
        /* box, start, end */
        {4, 4, 34, 34, 34, 19, 19, 4},
        {4, 4, 34, 34, 19, 4, 4, 19},
        {4, 4, 34, 34, 4, 19, 19, 34},
        {4, 4, 34, 34, 19, 34, 34, 19},
        {4, 4, 34, 34, 34, 19, 34, 19},
        {4, 4, 34, 34, 34, 4, 4, 34},
        {4, 4, 34, 34, 0, 0, 38, 0},
        {4, 4, 34, 34, 34, 30, 34, 8},
        {4, 4, 34, 34, 25, 5, 5, 25},
        {4, 4, 24, 34, 24, 19, 14, 4},
        {4, 4, 34, 18, 34, 11, 4, 11},
        {4, 4, 9, 9, 9, 6, 6, 4},
        {4, 4, 6, 6, 6, 5, 5, 4},
        {4, 4, 34, 34, 19, 19, 19, 19},
        /* odd and mixed boxes at general angles, an exact diagonal, and an arc shorter than
           one pixel step */
        {4, 4, 25, 25, 38, 8, 2, 33},
        {4, 4, 24, 25, 30, 0, 0, 30},
        {4, 4, 9, 16, 0, 0, 13, 20},
        {4, 4, 25, 25, 24, 24, 4, 4},
        {4, 4, 24, 24, 39, 13, 39, 12},
        {4, 4, 25, 25, 40, 14, 40, 14},
    };
    static const unsigned long rops[] = {SRCCOPY,   SRCPAINT, SRCAND,    SRCINVERT, NOTSRCCOPY,
                                         DSTINVERT, PATCOPY,  BLACKNESS, WHITENESS};
    static const char* ropnames[] = {"SRCCOPY",   "SRCPAINT",   "SRCAND",
                                     "SRCINVERT", "NOTSRCCOPY", "DSTINVERT",
                                     "PATCOPY",   "BLACKNESS",  "WHITENESS"};
    static const int stretches[][9] = {
        /* group index, destination w, h, source x, y, w, h, destination x, y */
        {0, 32, 24, 0, 0, 16, 12, 4, 4},     {0, 48, 36, 0, 0, 16, 12, 4, 4},
        {0, 20, 15, 0, 0, 16, 12, 4, 4},     {0, 17, 13, 0, 0, 16, 12, 4, 4},
        {0, 24, 24, 2, 2, 6, 5, 4, 4},       {1, 8, 6, 0, 0, 16, 12, 4, 4},
        {1, 5, 4, 0, 0, 16, 12, 4, 4},       {1, 11, 7, 0, 0, 16, 12, 4, 4},
        {1, 3, 3, 0, 0, 16, 12, 4, 4},       {1, 1, 1, 0, 0, 16, 12, 4, 4},
        {1, 15, 11, 0, 0, 16, 12, 4, 4},     {2, 40, 6, 0, 0, 16, 12, 4, 4},
        {2, 6, 30, 0, 0, 16, 12, 4, 4},      {2, 32, 6, 0, 0, 16, 12, 4, 4},
        {3, -16, 12, 0, 0, 16, 12, 24, 4},   {3, 16, -12, 0, 0, 16, 12, 4, 20},
        {3, -16, -12, 0, 0, 16, 12, 24, 20}, {3, 16, 12, 15, 0, -16, 12, 4, 4},
        {3, 16, 12, 15, 11, -16, -12, 4, 4}, {3, -32, 24, 0, 0, 16, 12, 40, 4},
        {3, -8, -6, 0, 0, 16, 12, 16, 16},
    };
    static const char* stretchgroups[] = {"stretchblt_grow", "stretchblt_shrink",
                                          "stretchblt_nonsquare", "stretchblt_mirror"};
    static const int fills[][4] = {{4, 4, 20, 12}, {4, 4, 5, 5},   {4, 4, 4, 12},
                                   {20, 12, 4, 4}, {-5, -5, 8, 8}, {20, 6, 40, 40}};
    int n = 0, i, r, w;
    struct gref_case* c;

    gref_shapes(t, &n, GREF_RECTANGLE, "rectangle_square", "rectangle_nonsquare",
                "rectangle_reversed", "rectangle_null_pen", "rectangle_null_brush",
                "rectangle_wide_pen", "rectangle_rop2");
    gref_shapes(t, &n, GREF_ELLIPSE, "ellipse_square", "ellipse_nonsquare", "ellipse_reversed",
                "ellipse_null_pen", "ellipse_null_brush", "ellipse_wide_pen", "ellipse_rop2");
    /* The game's ball and target at odd places, and its field disc. */
    c = gref_add(t, &n, "ellipse_game", GREF_ELLIPSE, 40, 40);
    gref_box(c, 7, 9, 27, 29);
    strcpy(c->name, "ball_20");
    c = gref_add(t, &n, "ellipse_game", GREF_ELLIPSE, 64, 64);
    gref_box(c, 5, 6, 55, 56);
    strcpy(c->name, "target_50");
    c = gref_add(t, &n, "ellipse_game", GREF_ELLIPSE, 492, 452);
    gref_box(c, 5, 6, 486, 446);
    strcpy(c->name, "field_481x440");

    for (r = 1; r <= 60; r++)
    {
        c = gref_add(t, &n, "ring_pen1", GREF_RING, 2 * r + 9, 2 * r + 9);
        c->a[0] = c->a[1] = r + 4;
        c->a[2] = r;
        snprintf(c->name, sizeof c->name, "radius_%d", r);
    }
    for (w = 2; w <= 5; w++)
        for (r = 5; r <= 30; r += 25)
        {
            c = gref_add(t, &n, "ring_wide_pen", GREF_RING, 2 * r + 17, 2 * r + 17);
            c->a[0] = c->a[1] = r + 8;
            c->a[2] = r;
            c->pen_width = w;
            snprintf(c->name, sizeof c->name, "radius_%d_pen%d", r, w);
        }
    for (i = 0; i < (int)(sizeof arcs / sizeof arcs[0]); i++)
    {
        c = gref_add(t, &n, "arc_single", GREF_ARC, 40, 40);
        memcpy(c->a, arcs[i], sizeof c->a);
        memcpy(c->p, arcs[i] + 4, sizeof c->p);
        snprintf(c->name, sizeof c->name, "box%d_%d_%d_%d_from_%d_%d_to_%d_%d", arcs[i][0],
                 arcs[i][1], arcs[i][2], arcs[i][3], arcs[i][4], arcs[i][5], arcs[i][6],
                 arcs[i][7]);
    }

    for (i = 0; i < (int)(sizeof fills / sizeof fills[0]); i++)
    {
        c = gref_add(t, &n, "fillrect", GREF_FILLRECT, 30, 24);
        memcpy(c->a, fills[i], sizeof c->a);
        snprintf(c->name, sizeof c->name, "%d_%d_%d_%d", fills[i][0], fills[i][1], fills[i][2],
                 fills[i][3]);
    }
    for (i = 0; i < (int)(sizeof rops / sizeof rops[0]); i++)
    {
        c = gref_add(t, &n, "bitblt", GREF_BITBLT, 28, 22);
        gref_box(c, 4, 5, GREF_SOURCE_W, GREF_SOURCE_H);
        c->rop3 = rops[i];
        strcpy(c->name, ropnames[i]);
    }
    c = gref_add(t, &n, "bitblt", GREF_BITBLT, 28, 22);
    gref_box(c, -3, -2, GREF_SOURCE_W, GREF_SOURCE_H);
    strcpy(c->name, "SRCCOPY_clipped_at_origin");
    c = gref_add(t, &n, "bitblt", GREF_BITBLT, 28, 22);
    gref_box(c, 4, 4, GREF_SOURCE_W, GREF_SOURCE_H);
    c->p[0] = 5;
    c->p[1] = 3;
    strcpy(c->name, "SRCCOPY_source_offset");

    for (i = 0; i < (int)(sizeof stretches / sizeof stretches[0]); i++)
    {
        const int* s = stretches[i];
        c = gref_add(t, &n, stretchgroups[s[0]], GREF_STRETCHBLT, 60, 48);
        gref_box(c, s[7], s[8], s[1], s[2]);
        memcpy(c->p, s + 3, sizeof c->p);
        snprintf(c->name, sizeof c->name, "%dx%d_from_%d_%d_%dx%d", s[1], s[2], s[3], s[4], s[5],
                 s[6]);
    }

    gref_shape_rule_cases(t, &n);
    gref_random_finds(t, &n);
    gref_game_texts(t, &n);
    gref_centred_texts(t, &n);
    gref_format_texts(t, &n);
    gref_sized_texts(t, &n);
    gref_blended_texts(t, &n);
    return n;
}

/* A small generator of its own, so that both sides draw the same cases from one seed. */
static inline unsigned gref_next(unsigned* state)
{
    unsigned x = *state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return *state = x;
}

/* A number from lo to hi, both included (lo when hi is below it). */
static inline int gref_pick(unsigned* state, int lo, int hi)
{
    unsigned r = gref_next(state);
    return hi <= lo ? lo : lo + (int)(r % (unsigned)(hi - lo + 1));
}

static inline COLORREF gref_colour(unsigned* state)
{
    return gref_next(state) & 0xFFFFFF;
}

/* Appends count random cases of the shapes whose rules we match (one-pixel and wide pens,
   fills, block transfers, stretches) to the n cases of t, in group "random"; returns the new
   number of cases. Boxes are 1 to 160 pixels, some reaching off the canvas. Rectangles take
   pens up to 12 wide, and so do half the curves in boxes more than eight pixels across each
   way; block transfers take negative extents. Left out: wide pens on curves in boxes eight
   pixels across or less, where Wine's stray brush runs reach into the pen's rows in some runs
   and not in others. */
static inline int gref_build_random(struct gref_case* t, int n, unsigned seed, int count)
{
    static const unsigned long rops[] = {SRCCOPY,   SRCPAINT, SRCAND,    SRCINVERT, NOTSRCCOPY,
                                         DSTINVERT, PATCOPY,  BLACKNESS, WHITENESS};
    static const int ops[] = {GREF_RECTANGLE, GREF_ELLIPSE, GREF_ARC,       GREF_RING,
                              GREF_FILLRECT,  GREF_BITBLT,  GREF_STRETCHBLT};
    unsigned state = seed ? seed : 1;
    int i;
    for (i = 0; i < count && n < GREF_MAX_CASES; i++)
    {
        int op = ops[gref_pick(&state, 0, 6)];
        int cw = gref_pick(&state, 24, 200), ch = gref_pick(&state, 24, 200);
        int w = gref_pick(&state, 1, 160), h = gref_pick(&state, 1, 160);
        int x = gref_pick(&state, -w / 3, cw - w * 2 / 3),
            y = gref_pick(&state, -h / 3, ch - h * 2 / 3);
        struct gref_case* c = gref_add(t, &n, "random", op, cw, ch);
        snprintf(c->name, sizeof c->name, "case_%d", i);
        c->pen_colour = gref_colour(&state);
        c->brush_colour = gref_colour(&state);
        c->pen_style = gref_pick(&state, 0, 4) == 0 ? PS_NULL : PS_SOLID;
        c->null_brush = gref_pick(&state, 0, 4) == 0;
        c->rop2 = gref_pick(&state, 0, 1) ? R2_COPYPEN : gref_pick(&state, R2_BLACK, R2_WHITE);
        /* Rectangles take pens up to 12 wide; half the curves in boxes more than eight pixels
           across each way too, the others one pixel. */
        if (op == GREF_RECTANGLE)
            c->pen_width = gref_pick(&state, 1, 12);
        else if ((op == GREF_ELLIPSE || op == GREF_ARC || op == GREF_RING) && w > 8 && h > 8)
            c->pen_width = gref_pick(&state, 0, 1) ? 1 : gref_pick(&state, 2, 12);
        gref_box(c, x, y, x + w, y + h);
        switch (op)
        {
        case GREF_RECTANGLE:
        case GREF_ELLIPSE:
            if (gref_pick(&state, 0, 5) == 0)
                gref_box(c, x + w, y + h, x, y);
            break;
        case GREF_ARC:
            c->p[0] = gref_pick(&state, x - 20, x + w + 20);
            c->p[1] = gref_pick(&state, y - 20, y + h + 20);
            c->p[2] = gref_pick(&state, x - 20, x + w + 20);
            c->p[3] = gref_pick(&state, y - 20, y + h + 20);
            break;
        case GREF_RING:
            c->a[0] = gref_pick(&state, 0, cw);
            c->a[1] = gref_pick(&state, 0, ch);
            c->a[2] = gref_pick(&state, 1, 80);
            c->a[3] = 0;
            c->pen_style = PS_SOLID;
            if (c->a[2] <= 4) /* a ring eight pixels across or less keeps a one-pixel pen */
                c->pen_width = 1;
            break;
        case GREF_FILLRECT:
            if (gref_pick(&state, 0, 3) == 0)
                gref_box(c, x + w, y + h, x, y);
            break;
        case GREF_BITBLT:
            c->p[0] = gref_pick(&state, 0, GREF_SOURCE_W - 1);
            c->p[1] = gref_pick(&state, 0, GREF_SOURCE_H - 1);
            gref_box(c, x, y, gref_pick(&state, 1, GREF_SOURCE_W - c->p[0]),
                     gref_pick(&state, 1, GREF_SOURCE_H - c->p[1]));
            if (gref_pick(&state, 0, 3) == 0)
                c->a[2] = -c->a[2];
            if (gref_pick(&state, 0, 3) == 0)
                c->a[3] = -c->a[3];
            c->rop3 = rops[gref_pick(&state, 0, 8)];
            break;
        case GREF_STRETCHBLT: {
            int sw = gref_pick(&state, 1, GREF_SOURCE_W), sh = gref_pick(&state, 1, GREF_SOURCE_H);
            int sx = gref_pick(&state, 0, GREF_SOURCE_W - sw),
                sy = gref_pick(&state, 0, GREF_SOURCE_H - sh);
            if (gref_pick(&state, 0, 3) == 0)
                sx += sw - 1, sw = -sw;
            if (gref_pick(&state, 0, 3) == 0)
                sy += sh - 1, sh = -sh;
            c->p[0] = sx;
            c->p[1] = sy;
            c->p[2] = sw;
            c->p[3] = sh;
            gref_box(c, x, y, gref_pick(&state, 0, 3) == 0 ? -w : w,
                     gref_pick(&state, 0, 3) == 0 ? -h : h);
            if (c->a[2] < 0)
                c->a[0] += w - 1;
            if (c->a[3] < 0)
                c->a[1] += h - 1;
            break;
        }
        }
    }
    return n;
}

/* The source of the block transfers: every pixel a colour of its own. */
static inline COLORREF gref_source_colour(int x, int y)
{
    return RGB(x * 16 + 7, y * 20 + 11, ((x * 5 + y * 3) * 4 + 1) & 0xFF);
}

static inline void gref_paint_source(HDC src)
{
    int x, y;
    for (y = 0; y < GREF_SOURCE_H; y++)
        for (x = 0; x < GREF_SOURCE_W; x++)
            SetPixel(src, x, y, gref_source_colour(x, y));
}

static inline void gref_fill(HDC dc, int l, int t, int r, int b, COLORREF colour)
{
    RECT rc;
    HBRUSH brush = CreateSolidBrush(colour);
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    FillRect(dc, &rc, brush);
    DeleteObject((HGDIOBJ)brush);
}

/* Paper with vertical and horizontal stripes, so that a mix mode shows on three colours. */
static inline void gref_paint_background(HDC dc, int w, int h)
{
    int i;
    gref_fill(dc, 0, 0, w, h, GREF_PAPER);
    for (i = 1; i < w; i += 5)
        gref_fill(dc, i, 0, i + 2, h, GREF_STRIPE_V);
    for (i = 2; i < h; i += 7)
        gref_fill(dc, 0, i, w, i + 2, GREF_STRIPE_H);
}

/* The case's canvas before it is drawn on. */
static inline void gref_paint_canvas(HDC dc, const struct gref_case* c)
{
    if (!c->plain_background)
        gref_paint_background(dc, c->cw, c->ch);
    else
    {
        gref_fill(dc, 0, 0, c->cw / 2, c->ch, c->background);
        gref_fill(dc, c->cw / 2, 0, c->cw, c->ch, c->background_right);
    }
}

/* A font of the face and height, every other attribute at CreateFont's defaults, and
   DrawText of a UTF-8 string: the system's wide-character calls on Windows, ours take UTF-8. */
static inline HFONT gref_font(int face, int height)
{
#ifdef _WIN32
    LOGFONTW lf;
    memset(&lf, 0, sizeof lf);
    MultiByteToWideChar(CP_UTF8, 0, gref_faces[face], -1, lf.lfFaceName, LF_FACESIZE);
    lf.lfHeight = height;
    lf.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirectW(&lf);
#else
    LOGFONT lf;
    memset(&lf, 0, sizeof lf);
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", gref_faces[face]);
    lf.lfHeight = height;
    lf.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirect(&lf);
#endif
}

static inline int gref_draw_text_utf8(HDC dc, const char* text, RECT* rc, unsigned format)
{
#ifdef _WIN32
    wchar_t wide[256];
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 256) - 1;
    return DrawTextW(dc, wide, n < 0 ? 0 : n, rc, format);
#else
    return DrawText(dc, text, -1, rc, format);
#endif
}

#define GREF_MARK RGB(0x10, 0xA0, 0x40)

static inline int gref_clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

/* DrawText on a transparent background; what it returns is marked along the canvas's bottom
   row, and with DT_CALCRECT the rectangle it gives back along the right column (its bottom)
   and the row above (its right), so that the pictures compare them too. */
static inline void gref_draw_text(HDC dc, const struct gref_case* c)
{
    HFONT font = gref_font(c->face, c->font_height);
    HGDIOBJ old = SelectObject(dc, (HGDIOBJ)font);
    RECT rc;
    int result;
    rc.left = c->a[0];
    rc.top = c->a[1];
    rc.right = c->a[2];
    rc.bottom = c->a[3];
    SetTextColor(dc, c->text_colour);
    SetBkMode(dc, TRANSPARENT);
    result = gref_draw_text_utf8(dc, c->text, &rc, c->format);
    SelectObject(dc, old);
    DeleteObject((HGDIOBJ)font);
    gref_fill(dc, 0, c->ch - 1, gref_clamp(result, 0, c->cw), c->ch, GREF_MARK);
    if (c->format & DT_CALCRECT)
    {
        gref_fill(dc, c->cw - 1, 0, c->cw, gref_clamp(rc.bottom, 0, c->ch - 2), GREF_MARK);
        gref_fill(dc, 0, c->ch - 2, gref_clamp(rc.right, 0, c->cw - 1), c->ch - 1, GREF_MARK);
    }
}

static inline void gref_draw_shape(HDC dc, HDC src, const struct gref_case* c)
{
    int ring = c->op == GREF_RING;
    HPEN pen = CreatePen(c->pen_style, c->pen_width, c->pen_colour);
    HBRUSH brush = ring ? CreateSolidBrush(RGB(0, 0, 0)) : CreateSolidBrush(c->brush_colour);
    HGDIOBJ oldPen = SelectObject(dc, (HGDIOBJ)pen);
    HGDIOBJ oldBrush =
        SelectObject(dc, c->null_brush ? GetStockObject(NULL_BRUSH) : (HGDIOBJ)brush);
    RECT rc;
    int x = c->a[0], y = c->a[1], r = c->a[2];
    SetROP2(dc, c->rop2);
    switch (c->op)
    {
    case GREF_RECTANGLE:
        Rectangle(dc, c->a[0], c->a[1], c->a[2], c->a[3]);
        break;
    case GREF_ELLIPSE:
        Ellipse(dc, c->a[0], c->a[1], c->a[2], c->a[3]);
        break;
    case GREF_ARC:
        Arc(dc, c->a[0], c->a[1], c->a[2], c->a[3], c->p[0], c->p[1], c->p[2], c->p[3]);
        break;
    case GREF_RING:
        SetBkColor(dc, RGB(0, 0, 0));
        Arc(dc, x - r, y - r, x + r, y + r, x + r, y, x, y - r);
        Arc(dc, x - r, y - r, x + r, y + r, x, y - r, x - r, y);
        Arc(dc, x - r, y - r, x + r, y + r, x - r, y, x, y + r);
        Arc(dc, x - r, y - r, x + r, y + r, x, y + r, x + r, y);
        break;
    case GREF_FILLRECT:
        rc.left = c->a[0];
        rc.top = c->a[1];
        rc.right = c->a[2];
        rc.bottom = c->a[3];
        FillRect(dc, &rc, brush);
        break;
    case GREF_BITBLT:
        BitBlt(dc, c->a[0], c->a[1], c->a[2], c->a[3], src, c->p[0], c->p[1], c->rop3);
        break;
    case GREF_STRETCHBLT:
        StretchBlt(dc, c->a[0], c->a[1], c->a[2], c->a[3], src, c->p[0], c->p[1], c->p[2], c->p[3],
                   c->rop3);
        break;
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject((HGDIOBJ)brush);
    DeleteObject((HGDIOBJ)pen);
}

/* Draws the case on dc, whose canvas is already painted; src holds the painted source. */
static inline void gref_draw(HDC dc, HDC src, const struct gref_case* c)
{
    if (c->op == GREF_TEXT)
        gref_draw_text(dc, c);
    else
        gref_draw_shape(dc, src, c);
}

#endif
