#pragma once

// The roster side by side: every catalogue character as a figure in its idle pose over its shown
// name, so looks are compared at a glance ("lineup" scene, --scene lineup).
void BuildLineupScene();
