#pragma once

#include <QLineEdit>

#include <cstdint>

namespace vireloom {

/// \brief An IPv4 address field: four decimal octets of 0 to 255 separated by dots. An octet left
/// blank counts as 0, as in the platform's address control.
class IpAddressEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    /// The address with its first octet most significant.
    uint32_t Address() const;
    void SetAddress(uint32_t address);
};

} // namespace vireloom
