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
    GREF_BITBLT,    /* destination x, y, w, h in a; source x, y in p */
    GREF_STRETCHBLT /* destination x, y, w, h in a; source x, y, w, h in p */
};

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
};

#define GREF_MAX_CASES 4096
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

/* Draws the case on dc, whose canvas is already painted; src holds the painted source. */
static inline void gref_draw(HDC dc, HDC src, const struct gref_case* c)
{
    int ring = c->op == GREF_RING;
    HPEN pen = CreatePen(c->pen_style, c->pen_width, GREF_PEN);
    HBRUSH brush = ring ? CreateSolidBrush(RGB(0, 0, 0)) : CreateSolidBrush(GREF_BRUSH);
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

#endif
