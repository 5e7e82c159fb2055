#pragma once
// The six rows in which both check pages take a caught creature's parameters:
// a caption and a field per parameter, ＨＰ first, 24 pixels apart, each built
// from its row and checked as its row asks.

#include <array>

class FieldChecker;
class PageControls;
class QLineEdit;

struct ObservedParameterRows {
    // Control names start with the page's prefix: "check" gives checkHpCaption, checkHpEdit, checkHpUpDown.
    const char* namePrefix;
    int captionX;
    int fieldX;
    bool withUpDowns;
};

// Builds the rows on the page and returns the fields, ＨＰ first.
std::array<QLineEdit*, 6> AddObservedParameterRows(const PageControls& controls, FieldChecker& fields,
                                                   const ObservedParameterRows& rows);
