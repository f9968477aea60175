/*
 * Derives from CommonDialog and supplies just its ask() step.
 */
#pragma once

#include "platform/CommonDialog.h"

namespace platform {

class QtCommonDialog : public CommonDialog
{
protected:
    QString ask(Mode mode, QWidget *parent) override;
};

} // namespace platform
