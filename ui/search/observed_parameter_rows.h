#pragma once
// The six rows in which both check pages take a caught creature's parameters:
// a caption and a three-digit field per parameter, ＨＰ first, 24 pixels
// apart, each field checked as an observed parameter when it is left.

#include "core/search/observation.h"

#include <array>

class FieldChecker;
class PageControls;
class QLineEdit;

struct ObservedParameterRows {
    // Control names start with the page's prefix: "check" gives checkHpCaption, checkHpEdit, checkHpUpDown.
    const char* namePrefix;
    int captionX;
    int fieldX;
    // The last row's caption, as the page shows it.
    const char* speedCaption;
    bool withUpDowns;
};

// Builds the rows on the page and returns the fields, ＨＰ first.
std::array<QLineEdit*, 6> AddObservedParameterRows(const PageControls& controls, FieldChecker& fields,
                                                   const ObservedParameterRows& rows);

// The six fields read as the check reads them.
korvale::ObservedParameters ReadObservedParameters(const std::array<QLineEdit*, 6>& edits);

// Writes an observation's parameters into the six fields.
void ShowObservedParameters(const std::array<QLineEdit*, 6>& edits,
                            const korvale::ObservedParameters& observed);
