// view_constants.h: state, option, grow-mode and drag-mode bits of views, window flags and
// palettes, help contexts and the framework's broadcasts; its command numbers come from
// os/command_codes.h.
#pragma once

#include <cstdint>

#include "os/command_codes.h"  // the framework's command numbers, which views use too

// TView::State.
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;  // block cursor (overwrite); else an underline
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

// TView::Options.
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;
constexpr uint16_t ofFirstClick = 0x0004;
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;
constexpr uint16_t ofPostProcess = 0x0020;
// Kept for the option word's layout only: views keep no cached image, since the repaint pass
// redraws just the rectangles that changed.
constexpr uint16_t ofBuffered = 0x0040;
// Tile and Cascade arrange only views with this option; windows do not have it by default
// (dialogs and tool windows stay where they are), document windows set it.
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = 0x0300;
constexpr uint16_t ofValidate = 0x0400;

// TView::GrowMode: which edges follow the owner's bottom-right corner when it resizes.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;  // scale with the owner instead of moving by the delta

// TView::DragMode.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmDragGrowLeft = 0x04;  // drag the bottom-left corner
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

// TWindow::Flags.
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

// TWindow::Palette.
constexpr int wpBlueWindow = 0;
constexpr int wpCyanWindow = 1;
constexpr int wpGrayWindow = 2;

// TWindow::Number of a window without a number.
constexpr int wnNoNumber = 0;

// Help contexts of the framework.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

// TGroup::Phase.
enum class TPhase : uint8_t { Focused, PreProcess, PostProcess };

// TGroup::SelectMode used by SetCurrent.
enum class TSelectMode : uint8_t { Normal, Enter, Leave };

// Broadcasts of the framework.
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmCommandSetChanged = 52;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmListItemSelected = 56;
constexpr uint16_t cmRecordHistory = 60;
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

// The screen modes of TProgram::SetScreenMode.
constexpr uint16_t smBW80 = 0x0002;
constexpr uint16_t smCO80 = 0x0003;
constexpr uint16_t smMono = 0x0007;
constexpr uint16_t smFont8x8 = 0x0100;  // 43/50-line mode
