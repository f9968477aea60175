// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// A desktop service the programs reach through one accessor: the real
// implementation, made on first use, unless a test has installed a stand-in.
template <typename Service, typename Real> class Replaceable
{
public:
    static Service &current()
    {
        static Real real;
        return installed_ ? *installed_ : real;
    }
    // nullptr restores the real service.
    static void replace(Service *replacement) { installed_ = replacement; }

private:
    static inline Service *installed_ = nullptr;
};

} // namespace platform
