#pragma once

#include "game/ui/popups/SplashLayer.h"

// "Log out of Facebook?": the confirm button logs out of the social network, ends the backend
// session, sends "on_facebook_logout" and closes the pop-up. Blocked: an outside tap leaves it.
class SplashConfirmLogout : public SplashLayer {
public:
    static SplashConfirmLogout* create();
    bool init() override;
};
