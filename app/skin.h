#pragma once
// Skin loading: the style sheet of a skin with every pixel size scaled by the
// UI scale factor, and the folder globals through which code names images.

#include <QString>

// Every "<digits>px" of the text with its digits multiplied by scale and
// rounded half away from zero; a scale of exactly 1 leaves the text alone.
QString scaleStyleSheetPixels(const QString &text, float scale);

// Applies the skin of skinList whose id is skinId: its scaled style sheet for
// the whole application and themeRoot, themePublicDir, themeOutputDir. An id
// that matches no entry changes nothing.
void setSkinStyle(int skinId);

// The skin currently applied (skinList id), 0 the "Default" skin.
extern int skinId;
