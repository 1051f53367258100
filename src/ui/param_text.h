// param_text.h: a static text made by FormatStr from a format and parameters. The
// parameters come from SetParams, or from the dialog's data record: ParamCount signed
// 32-bit numbers (the record then holds exactly those, in order).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "ui/format_str.h"
#include "ui/static_text.h"

class TParamText : public TStaticText {
 public:
  TParamText(const TRect& bounds, const std::string& format, int paramCount);

  size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::string GetText() const override;

  // Numbers and strings; strings are copied.
  void SetParams(std::initializer_list<TFormatArg> params);

  int ParamCount;

 private:
  std::vector<std::variant<long long, std::string>> Params;
};
