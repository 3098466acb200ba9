#pragma once

#include "reportdata.h"

namespace vireloom {

/// What the system report asks of the network manager.
class ReportNetwork {
public:
    virtual ~ReportNetwork() = default;
    /// Rebuilds the records from the controller list and polls every controller with its modules.
    virtual void refreshAll() = 0;
    virtual int controllerCount() const = 0;
    /// The read-access check (it may ask the user for the controller's password).
    virtual bool grantReadAccess(int index) = 0;
    /// Identity, program listing, logged variables and modules of one controller.
    virtual ReportController describeController(int index) = 0;
    /// "This PC : " with the PC's address and host name.
    virtual QString pcAddressText() = 0;
};

} // namespace vireloom
