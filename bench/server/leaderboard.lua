-- wrk: this week's list ("leaderboard_two.php") asked for by the seeded players named in $DLD_BENCH_PLAYERS.
local requests = {}
local counter = 0
function init(args)
  local players = dofile(os.getenv("DLD_BENCH_PLAYERS"))
  for i, player in ipairs(players) do
    requests[i] = wrk.format("POST", "/apis/leaderboard_two.php", {
      ["Content-Type"] = "application/x-www-form-urlencoded",
      ["Authorization"] = "Bearer " .. player.secret,
    }, "player_id=" .. player.id)
  end
end

function request()
  counter = counter + 1
  return requests[(counter % #requests) + 1]
end
