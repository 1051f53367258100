// check_boxes.h: a cluster of independent check boxes; bit n of Value is item n.
#pragma once

#include "ui/cluster.h"

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};
