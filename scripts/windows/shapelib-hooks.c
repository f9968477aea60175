// SPDX-License-Identifier: MIT
/* shapelib's default file hooks for the Windows build (gdal's copy of shapelib ships hooks
 * that need gdal's own file layer). Names arrive as UTF-8 and are opened with the wide C
 * runtime calls, so any name works, not only those of the ANSI code page. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include "shapefil.h"

static wchar_t *wide_name(const char *utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, NULL, 0);
    wchar_t *w = n > 0 ? malloc(sizeof(wchar_t) * (size_t)n) : NULL;
    if (w && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, w, n) != n) {
        free(w);
        w = NULL;
    }
    return w;
}

static SAFile hook_open(const char *name, const char *access)
{
    wchar_t *wname = wide_name(name), *waccess = wide_name(access);
    FILE *f = wname && waccess ? _wfopen(wname, waccess) : NULL;
    free(wname);
    free(waccess);
    return (SAFile)f;
}
static SAOffset hook_read(void *p, SAOffset size, SAOffset n, SAFile f)
{
    return (SAOffset)fread(p, (size_t)size, (size_t)n, (FILE *)f);
}
static SAOffset hook_write(void *p, SAOffset size, SAOffset n, SAFile f)
{
    return (SAOffset)fwrite(p, (size_t)size, (size_t)n, (FILE *)f);
}
static SAOffset hook_seek(SAFile f, SAOffset offset, int whence)
{
    return (SAOffset)_fseeki64((FILE *)f, (__int64)offset, whence);
}
static SAOffset hook_tell(SAFile f) { return (SAOffset)_ftelli64((FILE *)f); }
static int hook_flush(SAFile f) { return fflush((FILE *)f); }
static int hook_close(SAFile f) { return fclose((FILE *)f); }
static int hook_remove(const char *name)
{
    wchar_t *w = wide_name(name);
    int r = w ? _wremove(w) : -1;
    free(w);
    return r;
}
static void hook_error(const char *message) { fprintf(stderr, "%s\n", message); }

void SHPAPI_CALL SASetupDefaultHooks(SAHooks *h)
{
    h->FOpen = hook_open;
    h->FRead = hook_read;
    h->FWrite = hook_write;
    h->FSeek = hook_seek;
    h->FTell = hook_tell;
    h->FFlush = hook_flush;
    h->FClose = hook_close;
    h->Remove = hook_remove;
    h->Error = hook_error;
    h->Atof = atof;
}
