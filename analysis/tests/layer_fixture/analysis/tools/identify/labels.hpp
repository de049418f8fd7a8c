#pragma once
// The labels.
