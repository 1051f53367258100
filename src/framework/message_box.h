// message_box.h: the program's one message-box routine. Titles, button captions and sizes
// come from the message catalogue, so every box reads in the user's language.
//
// The text is formatted with FormatStr and the parameters; a line that starts with
// character 3 is centred, character 13 starts a new line (a following line feed is part of
// the same break). The box runs modally and returns the command of the button that closed
// it, or cmCancel when Esc closed it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "ui/format_str.h"
#include "ui/geometry.h"

// The kind (low two bits) selects the title.
constexpr uint16_t mfWarning = 0x0000;
constexpr uint16_t mfError = 0x0001;
constexpr uint16_t mfInformation = 0x0002;
constexpr uint16_t mfConfirmation = 0x0003;
// Centre on and run in the whole application screen instead of the desktop.
constexpr uint16_t mfInsertInApp = 0x0080;
constexpr uint16_t mfYesButton = 0x0100;
constexpr uint16_t mfNoButton = 0x0200;
constexpr uint16_t mfOKButton = 0x0400;
constexpr uint16_t mfCancelButton = 0x0800;

constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

struct TMessageBoxButton {
  TRect Bounds;  // in the box
  uint16_t Command = 0;
  TMessageId Caption = msgOK;
};

struct TMessageBoxLayout {
  TRect Box;       // in the owner
  TRect TextArea;  // in the box
  TMessageId Title = msgWarningTitle;
  std::vector<TMessageBoxButton> Buttons;  // in the order Ja, Nee, OK, Annuleren
};

// Where everything of a box goes: centred in an owner of `ownerSize`, with the catalogue's
// message-box width, 9 rows high.
TMessageBoxLayout LayoutMessageBox(uint16_t options, TPoint ownerSize);
// The same inside given bounds (owner coordinates).
TMessageBoxLayout LayoutMessageBoxIn(const TRect& bounds, uint16_t options);

uint16_t MessageBox(std::string_view text, std::span<const TFormatArg> params, uint16_t options);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text,
                        std::span<const TFormatArg> params, uint16_t options);
inline uint16_t MessageBox(std::string_view text, std::initializer_list<TFormatArg> params,
                           uint16_t options) {
  return MessageBox(text, std::span<const TFormatArg>(params.begin(), params.size()), options);
}
inline uint16_t MessageBoxRect(const TRect& bounds, std::string_view text,
                               std::initializer_list<TFormatArg> params, uint16_t options) {
  return MessageBoxRect(bounds, text, std::span<const TFormatArg>(params.begin(), params.size()),
                        options);
}

// The two shorthands: a warning and an error, each with an OK button and no parameters.
uint16_t WarningBox(std::string_view text);
uint16_t ErrorBox(std::string_view text);
