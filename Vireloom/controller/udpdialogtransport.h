#pragma once

#include <string>

#include "core/controller/dialogtransport.h"

namespace vireloom {

/// \brief A dialog's requests to one controller address through the request transport library:
/// one request alone in the list form, or a batch in one call behind one progress window, 5000 ms
/// a request (scaled by the transport), under the wait cursor.
class UdpDialogTransport : public DialogTransport {
public:
    explicit UdpDialogTransport(std::string addressText);

    bool Exchange(const std::string& request, std::string& reply, Window window) override;
    int ExchangeBatch(const std::vector<std::string>& requests, std::vector<std::string>& replies,
                      Window window) override;

private:
    std::string m_addressText;
};

} // namespace vireloom
