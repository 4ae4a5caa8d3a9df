#pragma once

// The colour of reward particles; Random gives each particle of a group one of the others.
enum class BuffDispatchColor { Red = 0, Yellow = 1, Blue = 2, Green = 3, Purple = 4, Random = 5 };
