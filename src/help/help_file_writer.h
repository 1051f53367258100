// help_file_writer.h: lays out a whole help file (the builder's side): header, topic
// records in the order given, and the index. The same topics always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/help_topic.h"

struct THelpFileTopic {
  std::vector<uint16_t> Contexts;  // each shows this topic; unique over the file
  TTopic Topic;
};

// "BFHC" with compressed paragraph blocks, or "BFHF" with plain ones.
std::string WriteHelpFile(const std::vector<THelpFileTopic>& topics, bool compressed);
