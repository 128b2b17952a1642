#pragma once

// A satellite low in the sky: above the horizon but below 10 degrees of
// elevation, where a tree, the house opposite or a hill easily hides it.
// Below about 5 degrees the signal crosses so much air that rain and ordinary
// weather fade it, even with a clear view.
constexpr double LowElevationDeg = 10;
