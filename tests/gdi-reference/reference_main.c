/* Draws every case of the table with the system's GDI into 32-bit DIB sections and writes
   each picture to <directory>/<case index>.raw: width, height (32-bit little-endian), then
   the pixels as COLORREF values, top row first. */
#include <windows.h>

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
    int n = gref_build_cases(cases), i;
    unsigned* srcBits;
    HBITMAP srcBitmap;
    HDC src;
    if (argc != 2)
    {
        fprintf(stderr, "usage: gdi-reference <directory>\n");
        return 2;
    }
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
        gref_paint_background(dc, c->cw, c->ch);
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
    printf("gdi-reference: %d cases\n", n);
    return 0;
}
