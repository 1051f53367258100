// radio_buttons.h: a cluster of which exactly one item is chosen; Value is its index.
// Moving the cursor chooses too.
#pragma once

#include "ui/cluster.h"

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void MovedTo(int item) override;
  void Press(int item) override;
  void SetData(const void* record) override;
};
