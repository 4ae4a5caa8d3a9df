#pragma once

// Signs the player out of the social network and the backend: the end-session request goes first,
// while the client still holds the session's token, then the client drops the session. The logout
// pop-up and a declined change of account both sign out so.
void signOutOfTheServices();
