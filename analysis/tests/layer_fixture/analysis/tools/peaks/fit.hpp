#pragma once
// The fit its sibling uses.
