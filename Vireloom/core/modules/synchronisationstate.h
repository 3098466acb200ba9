#pragma once
// What the module synchronisation read from the controller; the dialog's list is drawn from it.

#include "hidlist.h"

#include <string>

namespace vireloom {

struct SynchronisationState {
    std::string informationReply; ///< the module information (17), merged over its passes
    int informationGroups = 0;    ///< its number of groups, empty ones included
    bool informationComplete = false;
    std::string detectedReply;    ///< the detected modules (18)
    std::string detectedGroup;    ///< first group of request 20: the HIDs on the bus
    std::string masterGroup;      ///< second group: the HIDs registered
    HidList master;
    HidList detected;
    int missing = 0;
    int fresh = 0;
    bool verified = false;
};

} // namespace vireloom
