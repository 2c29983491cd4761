#pragma once
#include "pch.h"
