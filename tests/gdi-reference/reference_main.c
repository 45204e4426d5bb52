/* Draws every case of the table, and random cases from a seed, with the system's GDI into
   32-bit DIB sections and writes each picture to <directory>/<case index>.raw: width, height
   (32-bit little-endian), then the pixels as COLORREF values, top row first. The seed is
   GREF_SEED's if set (GREF_SEED=clock takes the clock's, to look for new cases), else a fixed
   one, so that a test run gives the same answer every time; it goes to <directory>/seed for
   the other side. */
#include <windows.h>

#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "gdi_cases.h"

static HDC make_canvas(int w, int h, unsigned** bits, HBITMAP* bitmap)
{
    BITMAPINFO bi;
    HDC dc = CreateCompatibleDC(NULL);
    memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; /* top-down */
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    *bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void**)bits, NULL, 0);
    SelectObject(dc, *bitmap);
    return dc;
}

int main(int argc, char** argv)
{
    static struct gref_case cases[GREF_MAX_CASES];
    const char* asked = getenv("GREF_SEED");
    unsigned seed = 1796093300u;
    if (asked && strcmp(asked, "clock") == 0)
        seed = (unsigned)time(NULL) ^ (unsigned)GetCurrentProcessId() << 16;
    else if (asked && *asked)
        seed = (unsigned)strtoul(asked, NULL, 10);
    int n, i;
    unsigned* srcBits;
    HBITMAP srcBitmap;
    HDC src;
    if (argc != 2)
    {
        fprintf(stderr, "usage: gdi-reference <directory>\n");
        return 2;
    }
    {
        char path[MAX_PATH];
        FILE* f;
        snprintf(path, sizeof path, "%s/seed", argv[1]);
        f = fopen(path, "w");
        if (!f)
        {
            fprintf(stderr, "gdi-reference: cannot write %s\n", path);
            return 1;
        }
        fprintf(f, "%u\n", seed);
        fclose(f);
    }
    n = gref_build_random(cases, gref_build_cases(cases), seed, GREF_RANDOM_CASES);
    src = make_canvas(GREF_SOURCE_W, GREF_SOURCE_H, &srcBits, &srcBitmap);
    gref_paint_source(src);
    for (i = 0; i < n; i++)
    {
        const struct gref_case* c = &cases[i];
        unsigned* bits;
        HBITMAP bitmap;
        HDC dc = make_canvas(c->cw, c->ch, &bits, &bitmap);
        char path[MAX_PATH];
        FILE* f;
        int k, size[2];
        gref_paint_canvas(dc, c);
        gref_draw(dc, src, c);
        GdiFlush();
        snprintf(path, sizeof path, "%s/%04d.raw", argv[1], i);
        f = fopen(path, "wb");
        if (!f)
        {
            fprintf(stderr, "gdi-reference: cannot write %s\n", path);
            return 1;
        }
        size[0] = c->cw;
        size[1] = c->ch;
        fwrite(size, sizeof size, 1, f);
        /* A DIB pixel is 0x00RRGGBB; a COLORREF 0x00BBGGRR. */
        for (k = 0; k < c->cw * c->ch; k++)
        {
            unsigned p = bits[k];
            unsigned cr = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
            fwrite(&cr, sizeof cr, 1, f);
        }
        fclose(f);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    printf("gdi-reference: %d cases, random ones from seed %u (GREF_SEED=%u draws them again)\n", n,
           seed, seed);
    return 0;
}
